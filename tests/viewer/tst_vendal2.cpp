// The main window driven as a user drives it, on a small catalogue written
// for each test into a folder of its own.
#include "cajalineas.h"
#include "cp1252.h"
#include "cuaderno.h"
#include "manejo.h"
#include "secciones.h"
#include "ventanas.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// Lines joined with CR LF and written in code page 1252.
void escribe(const QString &dir, const QString &name, const QStringList &lines)
{
    // The file is closed and flushed when this local goes out of scope at the end of the call, so
    // each catalogue file is complete before a window reads it. A failed check here leaves only
    // this helper; the calling test goes on with the failure recorded.
    QFile file(dir + QLatin1Char('/') + name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QByteArray bytes;
    for (const QString &line : lines) {
        // Casting the code unit to char keeps its low byte, which is the right encoding only below
        // U+0100. For example, "ñ" is U+00F1 and becomes the single byte 0xF1.
        for (QChar c : line) {
            // The fixtures use only characters that Latin-1 and 1252 share.
            bytes.append(char(c.unicode()));
        }
        bytes.append("\r\n");
    }
    // One byte must decode to one character, because the tests compare names cut at fixed
    // character counts such as 20, 24 or 40.
    QCOMPARE(desde1252(bytes).size(), bytes.size());
    file.write(bytes);
}

const QString accesorio30 = QStringLiteral("Cuerda de cáñamo   3 asaltos  2 "); // 32 characters

QStringList cosas()
{
    // Articles take two lines each: the even index holds the text shown in the list, the odd one
    // its prices at the three places. The last value, 0.03125, is exactly representable in binary
    // and lies halfway between 0.0312 and 0.0313, so it pins the rounding to four decimals.
    return {
        accesorio30 + QStringLiteral("  Quince metros"),
        QStringLiteral("1|2|3|"),
        QStringLiteral("Vela  0 asaltos"),
        QStringLiteral("0.5|0.5|0.5|"),
        QStringLiteral("Tiza  0 asaltos"),
        QStringLiteral("0.03125|0.03125|0.03125|"),
    };
}

QStringList transportes()
{
    // The three prices differ within every record, so a wrong place shows up as a wrong price.
    // Article n is at index 2n: the third one, "Caballo de tiro", is read elsewhere as at(4).
    return {
        QStringLiteral("Mula de carga            50      3"), QStringLiteral("20|25|30|"),
        QStringLiteral("Carreta                  30      2"), QStringLiteral("40|42|44|"),
        QStringLiteral("Caballo de tiro          60      4"), QStringLiteral("40|45|50|"),
    };
}

QStringList armaduras()
{
    // The price line has one number instead of three, since an armour costs the same at each
    // place. The seventh field of the first line is the text expected in Edit3.
    return {
        QStringLiteral("Cota de mallas|4|2|30/40|-5|+10|Anillas de hierro remachadas|"),
        QStringLiteral("80.5|"),
        QStringLiteral("Peto|1|1|5/8|0|0|Cuero|"),
        QStringLiteral("15|"),
    };
}

QStringList armas()
{
    // The last field of the first line chooses the box the weapon is listed in, and the price is
    // then found by name. No record here belongs to the third sub-tab, which the empty box test
    // relies on. Tests address these lines by index, so inserting a record shifts them.
    return {
        QStringLiteral("Espada corta      |1|3/4|5|+5|02|FILO|"),
        QStringLiteral("125|"),
        QStringLiteral("Maza              |1|5/6|7|+4|03|CONTUNDENTE|"),
        QStringLiteral("12|"),
        QStringLiteral("Martillo          |1|4/5|6|+3|02|CONTUNDENTE|"),
        QStringLiteral("9|"),
        QStringLiteral("Alabarda          |2|9/10|9|+8|06|ASTA|"),
        QStringLiteral("55|"),
        // The same name again in another box: the first one's price is shown.
        QStringLiteral("Espada corta      |1|3/4|5|+5|02|ASTA|"),
        QStringLiteral("999|"),
        // Not upper case: loaded, shown in no box.
        QStringLiteral("Sable             |1|3/4|5|+5|02|Filo|"),
        QStringLiteral("77|"),
        // Differs from an earlier name only in case: finds its own record.
        QStringLiteral("maza              |1|5/6|7|+4|03|ARROJADIZA|"),
        QStringLiteral("13|"),
        // A name of more than 40 characters is stored cut: its line finds no record.
        QStringLiteral("Ballesta de asedio con torno y trinquete doble|2|9/12|9|+9|04|PROYECTIL|"),
        QStringLiteral("300|"),
    };
}

QStringList plantas()
{
    // Builds one herb record of four lines: the fields, two description lines and the price. Herb
    // n therefore starts at index 4n, so the second herb is at(4) and the seventh at(24).
    auto herb = [](const QString &name, const QString &codes, const QString &category, const QString &desc1,
                   const QString &desc2, const QString &price) {
        return QStringList{name + QLatin1Char('|') + codes + QStringLiteral("|Hoja|Mascar|5|") + category
                               + QLatin1Char('|'),
                           desc1, desc2, price + QLatin1Char('|')};
    };
    QStringList lines;
    // The codes after the name become the first detail line: "-m-M-5" reads "Clima
    // templado-Montaña-Difícil". "Belladama" has the letter E in the middle, which yields an empty
    // part, and two empty descriptions. "Musculos" and "Musculares" are separate categories: the
    // first belongs to a herb page, the second to a poison sub-page.
    lines << herb(QStringLiteral("Arnicilla"), QStringLiteral("-m-M-5"), QStringLiteral("Aturdimiento"),
                  QStringLiteral("Calma el aturdimiento."), QStringLiteral("Una dosis al día."), QStringLiteral("12.5"))
          << herb(QStringLiteral("Belladama"), QStringLiteral("-m-E-5"), QStringLiteral("Aturdimiento"), QString(),
                  QString(), QStringLiteral("3"))
          << herb(QStringLiteral("Huesaria"), QStringLiteral("-c-A-1"), QStringLiteral("Huesos"),
                  QStringLiteral("Suelda huesos."), QString(), QStringLiteral("40"))
          << herb(QStringLiteral("Nervina"), QStringLiteral("-t-S-2"), QStringLiteral("Nervios"),
                  QStringLiteral("Repara nervios."), QString(), QStringLiteral("60"))
          << herb(QStringLiteral("Musculina"), QStringLiteral("-h-J-3"), QStringLiteral("Musculos"),
                  QStringLiteral("Repara músculos."), QString(), QStringLiteral("7"))
          << herb(QStringLiteral("Tembladera"), QStringLiteral("-s-Z-4"), QStringLiteral("Musculares"),
                  QStringLiteral("Paraliza."), QString(), QStringLiteral("90"))
          << herb(QStringLiteral("Menguante"), QStringLiteral("-a-W-6"), QStringLiteral("Reductores"),
                  QStringLiteral("Encoge."), QString(), QStringLiteral("150"));
    return lines;
}

} // namespace

// Qt Test runs each private slot as a test, in the order declared, with init() before and
// cleanup() after every one and every data row. A slot ending in _data supplies the rows for the
// slot of the same name without the ending. Each test calls arranca() itself, because some of them
// leave a catalogue file out.
class TestVendal2 : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startShowsFirstState();
    void placePrices_data();
    void placePrices();
    void armourIgnoresPlace();
    void weaponSubTabs();
    void weaponLookupByName();
    void herbDetails();
    void herbPagesKeepTheirSelection();
    void poisonSubPage();
    void magicItems();
    void missingFileStopsLoading();
    void emptyWeaponBoxReportsError();
    void tradeButtons_data();
    void tradeButtons();
    void herbButtonsReadThePoisonPage();
    void tradeLeavesWindowUnchanged();
    void designerButtons();
    void designerWithoutPrice();
    void everyControlHasAName();
    void mnemonicsAndKeyboard();
    void captionsNameThePages();

private:
    // Writes the catalogue except the files named in omit, then builds and shows the windows. The
    // members below that reach a control need it to have run first.
    void arranca(const QStringList &omit = {});
    // Dereferences m_ventanas, which is null before arranca() and after cleanup().
    Tform2 &principal() const { return m_ventanas->form2; }
    QString texto(const char *edit) { return control<QLineEdit>(principal(), edit).text(); }
    void pagina(const QString &caption);
    void clickLinea(const char *list, int row);
    void clickRadio(const char *group, int index);
    QStringList detalles();
    // Runs an action that shows a dialog modally, closes that dialog and
    // returns its name (empty when none was shown).
    QString abreYCierra(const std::function<void()> &accion);
    // Clicks a button of the main window and fails, naming the button, if no modal dialog came up.
    // Whatever the dialog was given can still be read afterwards from its own edits.
    void pulsaYCierra(const char *button);

    // Holds the catalogue files of the running test. It must outlive the windows and stop being
    // the current folder before it is deleted; cleanup() keeps that order.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Ventanas> m_ventanas;
    // The folder the program was started in, put back after each test.
    QString m_cwd;
};

void TestVendal2::init()
{
    // Saved before arranca() changes the current folder, which is a setting of the whole process
    // and would otherwise carry over into the next test.
    m_cwd = QDir::currentPath();
    m_dir = std::make_unique<QTemporaryDir>();
    // When this check fails in init(), Qt Test skips the test function, so no test writes to a
    // folder that could not be made.
    QVERIFY(m_dir->isValid());
}

void TestVendal2::cleanup()
{
    // Messages are dealt with while the windows still exist, and the windows go before the folder
    // they were loaded from.
    cierraMensajes();
    m_ventanas.reset();
    // Leaving the folder has to come before deleting it: Windows refuses to remove a directory
    // that is the current one of a process.
    QDir::setCurrent(m_cwd);
    m_dir.reset();
}

void TestVendal2::arranca(const QStringList &omit)
{
    const QString dir = m_dir->path();
    // The order of this list is only the order of writing. Each name has to match what the program
    // looks for, as no path or name is handed to it.
    const QList<std::pair<QString, QStringList>> files = {{QStringLiteral("cosas.eng"), cosas()},
                                                          {QStringLiteral("transpor.eng"), transportes()},
                                                          {QStringLiteral("armadura.eng"), armaduras()},
                                                          {QStringLiteral("armas.eng"), armas()},
                                                          {QStringLiteral("plantas.eng"), plantas()}};
    for (const auto &[name, lines] : files) {
        // An omitted file is simply never created. The folder is new for each test, so no earlier
        // copy can stand in for it.
        if (!omit.contains(name))
            escribe(dir, name, lines);
    }
    // The windows are built without being told a folder, so the current one must be set before
    // they are constructed and shown.
    QDir::setCurrent(dir);
    m_ventanas = std::make_unique<Ventanas>();
    m_ventanas->form2.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m_ventanas->form2));
    // The catalogue loads once the window is shown.
    QTest::qWait(0);
    QCoreApplication::processEvents();
}

void TestVendal2::pagina(const QString &caption)
{
    // The page is looked up by its caption, so tests do not depend on the order of the main tabs.
    // The tab is then really clicked, which runs the same handlers a user would trigger, and a
    // caption that matches none is a failure.
    auto *notebook = &control<QTabWidget>(principal(), "TabbedNotebook1");
    for (int i = 0; i < notebook->count(); ++i) {
        if (notebook->tabText(i) == caption) {
            QTest::mouseClick(notebook->tabBar(), Qt::LeftButton, {}, notebook->tabBar()->tabRect(i).center());
            QCOMPARE(notebook->currentIndex(), i);
            return;
        }
    }
    QFAIL("no such page");
}

void TestVendal2::clickLinea(const char *list, int row)
{
    // Taken as QListView, the base that serves both CajaLineas and QListWidget. The page holding
    // the list must already be in front, or the visibility check fails.
    auto *box = &control<QListView>(principal(), list);
    QVERIFY(box->isVisible());
    // visualRect() gives coordinates of the viewport, and the viewport is also the widget that
    // receives mouse events in an item view, so the click has to be sent there and not to the list
    // itself.
    QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, box->visualRect(box->model()->index(row, 0)).center());
    QCOMPARE(box->currentIndex().row(), row);
}

void TestVendal2::clickRadio(const char *group, int index)
{
    // The buttons of a group are named after the group, an underscore and their position from 0:
    // group "RadioGroup2" with index 2 gives "RadioGroup2_2".
    auto *button = &control<QRadioButton>(principal(), QStringLiteral("%1_%2").arg(QLatin1String(group)).arg(index));
    QVERIFY(button->isVisible());
    // Only the indicator and the text of a radio button react to the mouse. A point 6 pixels from
    // the left edge falls on the indicator, while the centre of a wide button with a short caption
    // could miss both.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    QVERIFY(button->isChecked());
}

QStringList TestVendal2::detalles()
{
    // Empty lines are kept as empty strings, so a comparison also checks how many lines the box
    // shows.
    QStringList lines;
    auto *box = &control<QListWidget>(principal(), "deschierbas");
    for (int i = 0; i < box->count(); ++i)
        lines << box->item(i)->text();
    return lines;
}

QString TestVendal2::abreYCierra(const std::function<void()> &accion)
{
    QString shown;
    // A modal dialog holds up the action until it is closed, so nothing after the action could
    // close it. The timer goes on firing inside the dialog's own event loop, notes the object name
    // first and then closes the dialog, which lets the action return. Error messages count too:
    // they give "error".
    QTimer poll;
    poll.setInterval(5);
    connect(&poll, &QTimer::timeout, this, [&shown] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            shown = modal->objectName();
            modal->close();
        }
    });
    poll.start();
    accion();
    // A mnemonic clicks its button after a short animation.
    (void)QTest::qWaitFor([&shown] { return !shown.isEmpty(); }, 1000);
    return shown;
}

void TestVendal2::pulsaYCierra(const char *button)
{
    const QString shown =
        abreYCierra([&] { QTest::mouseClick(&control<QPushButton>(principal(), button), Qt::LeftButton); });
    QVERIFY2(!shown.isEmpty(), button);
}

void TestVendal2::startShowsFirstState()
{
    arranca();
    QCOMPARE(m_ventanas->form2.windowTitle(), QStringLiteral("Visualización de articulos"));
    // The client area keeps its size between the menu bar and the status bar.
    QMainWindow &form2 = m_ventanas->form2;
    // The window's own height depends on the style, through the menu and status bars. The client
    // area is therefore checked as a fixed size and the total is computed from the real bar
    // heights.
    QCOMPARE(form2.centralWidget()->size(), QSize(578, 366));
    QCOMPARE(form2.size(), QSize(578, form2.menuBar()->height() + 366 + form2.statusBar()->height()));
    // QRect::bottom() is the last row inside the rectangle, so the client area starts one pixel
    // below it.
    QCOMPARE(form2.centralWidget()->y(), form2.menuBar()->geometry().bottom() + 1);
    for (QWidget *dialog : {static_cast<QWidget *>(&m_ventanas->Form3), static_cast<QWidget *>(&m_ventanas->Form4),
                            static_cast<QWidget *>(&m_ventanas->Form5), static_cast<QWidget *>(&m_ventanas->Form6)})
        QVERIFY(!dialog->isVisible());
    QVERIFY(!cajaError(principal()));

    // Each list that holds at least one article starts on its first row, including those on pages
    // not yet in front. The results checked below follow from these rows.
    for (const char *list : {"ListBox1", "ListBox2", "ListBox3", "lista_filo", "lista_contundentes", "lista_asta",
                             "lista_aturdimiento", "Lista_huesos", "lista_vmusculos"})
        QVERIFY2(control<CajaLineas>(principal(), list).currentRow() == 0, list);
    QCOMPARE(control<CajaLineas>(principal(), "ListBox2").count(), 3);
    // "Maza" and "Martillo". The record "maza" carries another category and is listed elsewhere.
    QCOMPARE(control<CajaLineas>(principal(), "lista_contundentes").count(), 2);
    QCOMPARE(control<CajaLineas>(principal(), "lista_filo").count(), 1); // "Filo" in lower case is in no box
    // A list with no articles has no current row.
    QCOMPARE(control<CajaLineas>(principal(), "lista_2manos").currentRow(), -1);
    // Catalogue lines are 14 pixels high, the herb details 15.
    auto *accesorios = &control<CajaLineas>(principal(), "ListBox2");
    QCOMPARE(accesorios->visualRect(accesorios->model()->index(2, 0)).height(), 14);
    auto *herbDetails = &control<QListWidget>(principal(), "deschierbas");
    QCOMPARE(herbDetails->visualItemRect(herbDetails->item(2)).height(), 15);

    // The third place is the one chosen at the start: 3 comes from "1|2|3|", and 30 in the
    // transports from "20|25|30|".
    QCOMPARE(texto("Edit1"), QStringLiteral("3.0000 mo"));
    QCOMPARE(texto("Edit4"), QStringLiteral("30.0000 mo"));
    QCOMPARE(texto("Edit2"), QStringLiteral("80.5000 mo"));
    QCOMPARE(texto("Edit3"), QStringLiteral("Anillas de hierro remachadas"));
    QCOMPARE(texto("precioarma"), QStringLiteral("125.0000 mo"));
    QCOMPARE(texto("preciohierbas"), QStringLiteral("12.5000 mo"));
    QCOMPARE(detalles(), (QStringList{QStringLiteral("Clima templado-Montaña-Difícil"),
                                      QStringLiteral("Calma el aturdimiento."), QStringLiteral("Una dosis al día.")}));

    QCOMPARE(control<QListWidget>(principal(), "tipomagicos").currentItem()->text(), QStringLiteral("Runa"));
    QCOMPARE(control<QComboBox>(principal(), "nivelmagicos").currentText(), QStringLiteral("1"));
    QCOMPARE(texto("Descmagicos"), QStringLiteral("Un solo uso."));
    QCOMPARE(texto("Preciomagicos"), QStringLiteral("4 mo"));
    // isVisible() is false for any control on a page at the back. Without bringing this page up,
    // the checks for hidden controls would pass whatever their state.
    pagina(QStringLiteral("Objetos mágicos"));
    for (const char *shown : {"tipomagicos", "nivelmagicos", "reino"})
        QVERIFY2(control<QWidget>(principal(), shown).isVisible(), shown);
    for (const char *hidden :
         {"RadioGroup5", "RadioGroup6", "RadioGroup7", "Inteligente", "veces", "eti_veces", "Recargar", "Tam"})
        QVERIFY2(!control<QWidget>(principal(), hidden).isVisible(), hidden);
    // Every edit of the window shows a result: read-only, passed by Tab.
    for (QLineEdit *edit : m_ventanas->form2.findChildren<QLineEdit *>()) {
        QVERIFY2(edit->isReadOnly(), qPrintable(edit->objectName()));
        QVERIFY2(!(edit->focusPolicy() & Qt::TabFocus), qPrintable(edit->objectName()));
    }
}

void TestVendal2::placePrices_data()
{
    // The columns must be fetched under these same names and types. Text columns take plain string
    // literals, which Qt Test converts from UTF-8 to QString.
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("group");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("place");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("price");
    QTest::newRow("third transport, village") << "Transportes"
                                              << "ListBox1"
                                              << "RadioGroup1" << 2 << 1 << "Edit4"
                                              << "45.0000 mo";
    QTest::newRow("first transport, farm") << "Transportes"
                                           << "ListBox1"
                                           << "RadioGroup1" << 0 << 0 << "Edit4"
                                           << "20.0000 mo";
    // The third place is already chosen when the window opens, so clicking it changes nothing here
    // and the price comes from choosing the line.
    QTest::newRow("half a piece") << "Accesorios"
                                  << "ListBox2"
                                  << "RadioGroup2" << 1 << 2 << "Edit1"
                                  << "0.5000 mo";
    // 0.03125 is an exact half at the fifth decimal. Rounding halves to even would give 0.0312, so
    // this row tells the two ways of rounding apart.
    QTest::newRow("fifth decimal rounds up") << "Accesorios"
                                             << "ListBox2"
                                             << "RadioGroup2" << 2 << 0 << "Edit1"
                                             << "0.0313 mo";
    QTest::newRow("first accessory, village") << "Accesorios"
                                              << "ListBox2"
                                              << "RadioGroup2" << 0 << 1 << "Edit1"
                                              << "2.0000 mo";
}

void TestVendal2::placePrices()
{
    QFETCH(QString, page);
    QFETCH(QString, list);
    QFETCH(QString, group);
    QFETCH(int, row);
    QFETCH(int, place);
    QFETCH(QString, edit);
    QFETCH(QString, price);
    arranca();
    pagina(page);
    // The line is chosen before the place, so the click on the place must work out the price again
    // for the line already chosen.
    clickLinea(qPrintable(list), row);
    clickRadio(qPrintable(group), place);
    QCOMPARE(texto(qPrintable(edit)), price);
}

void TestVendal2::armourIgnoresPlace()
{
    arranca();
    pagina(QStringLiteral("Armaduras"));
    clickLinea("ListBox3", 1);
    QCOMPARE(texto("Edit2"), QStringLiteral("15.0000 mo"));
    QCOMPARE(texto("Edit3"), QStringLiteral("Cuero"));
    // The first place replaces the one chosen at the start. The price stays 15 because the record
    // has no other price to offer.
    clickRadio("RadioGroup3", 0);
    QCOMPARE(texto("Edit2"), QStringLiteral("15.0000 mo"));
    QCOMPARE(texto("Edit3"), QStringLiteral("Cuero"));
}

void TestVendal2::weaponSubTabs()
{
    arranca();
    pagina(QStringLiteral("Armas"));
    auto *notebook = &control<QTabWidget>(principal(), "TabbedNotebook2");
    auto toPage = [&](int i) {
        QTest::mouseClick(notebook->tabBar(), Qt::LeftButton, {}, notebook->tabBar()->tabRect(i).center());
    };
    toPage(1);
    clickLinea("lista_contundentes", 1);
    QCOMPARE(texto("precioarma"), QStringLiteral("9.0000 mo"));
    // Changing the sub-tab alone must refresh the price, with no click on a line: this box is on
    // its first row, "Alabarda", which costs 55.
    toPage(5);
    QCOMPARE(texto("precioarma"), QStringLiteral("55.0000 mo"));
    toPage(0);
    QCOMPARE(texto("precioarma"), QStringLiteral("125.0000 mo"));
    // Each box remembers its own row. Coming back shows "Martillo" at 9 again, not the first line,
    // "Maza", at 12.
    toPage(1);
    QCOMPARE(control<CajaLineas>(principal(), "lista_contundentes").currentRow(), 1);
    QCOMPARE(texto("precioarma"), QStringLiteral("9.0000 mo"));
}

void TestVendal2::weaponLookupByName()
{
    arranca();
    pagina(QStringLiteral("Armas"));
    auto *notebook = &control<QTabWidget>(principal(), "TabbedNotebook2");
    notebook->setCurrentIndex(5);
    // Row 1 of this box comes from the record priced 999, yet the lookup goes by name and stops at
    // the first match, priced 125.
    clickLinea("lista_asta", 1); // "Espada corta" again: the first record's price
    QCOMPARE(texto("precioarma"), QStringLiteral("125.0000 mo"));
    notebook->setCurrentIndex(4);
    clickLinea("lista_arrojadizas", 0); // "maza" is not "Maza"
    QCOMPARE(texto("precioarma"), QStringLiteral("13.0000 mo"));
    notebook->setCurrentIndex(3);
    // This box has a line but its name matches no record, so the price is emptied. That differs
    // from a box without any line, where an error is reported and the old price stays.
    QCOMPARE(texto("precioarma"), QString());
}

void TestVendal2::herbDetails()
{
    arranca();
    pagina(QStringLiteral("Hierbas"));
    clickLinea("lista_aturdimiento", 1);
    QCOMPARE(texto("preciohierbas"), QStringLiteral("3.0000 mo"));
    // The unknown middle code leaves nothing between its two hyphens, and the two empty
    // descriptions still take a line each, so three lines are expected.
    QCOMPARE(detalles(), (QStringList{QStringLiteral("Clima templado--Difícil"), QString(), QString()}));
    clickLinea("lista_aturdimiento", 0);
    QCOMPARE(detalles().first(), QStringLiteral("Clima templado-Montaña-Difícil"));
}

void TestVendal2::herbPagesKeepTheirSelection()
{
    arranca();
    pagina(QStringLiteral("Hierbas"));
    auto *notebook = &control<CuadernoMultifila>(principal(), "TabbedNotebook3");
    auto toPage = [&](int i) {
        QWidget *tabs = notebook->findChild<QWidget *>(QStringLiteral("pestanas"));
        // tabRect() is measured from the notebook, while a click is placed relative to the widget
        // that gets it. Subtracting the position of the tab strip converts one into the other.
        QTest::mouseClick(tabs, Qt::LeftButton, {}, notebook->tabRect(i).center() - tabs->pos());
        QCOMPARE(notebook->currentIndex(), i);
    };
    toPage(6); // "Huesos"
    QCOMPARE(texto("preciohierbas"), QStringLiteral("40.0000 mo"));
    QCOMPARE(detalles().first(), QStringLiteral("Frio-Alpino-Rutina"));
    toPage(8); // "Nervios"
    QCOMPARE(texto("preciohierbas"), QStringLiteral("60.0000 mo"));
    toPage(6);
    QCOMPARE(texto("preciohierbas"), QStringLiteral("40.0000 mo"));
    // The caption has an accent and the category in the file has none, so the two texts cannot be
    // compared directly to find the page.
    toPage(7); // "Músculos" holds the herb of category "Musculos"
    QCOMPARE(texto("preciohierbas"), QStringLiteral("7.0000 mo"));
    toPage(2); // "Antídotos": no herb, so no line to read
    QVERIFY(cajaError(principal()));
    QCOMPARE(cajaError(principal())->text(), QStringLiteral("List index out of bounds"));
    // The failed reading leaves the price of the page shown before, the 7 of "Musculina".
    QCOMPARE(texto("preciohierbas"), QStringLiteral("7.0000 mo"));
}

void TestVendal2::poisonSubPage()
{
    arranca();
    pagina(QStringLiteral("Hierbas"));
    auto *poisons = &control<QTabWidget>(principal(), "TabbedNotebook4");
    auto *notebook = &control<CuadernoMultifila>(principal(), "TabbedNotebook3");
    // Choose "Muscular" while "Veneno" is not in front, then bring "Veneno" up.
    poisons->setCurrentIndex(3);
    QCOMPARE(texto("preciohierbas"), QStringLiteral("90.0000 mo"));
    notebook->setCurrentIndex(6);
    QCOMPARE(texto("preciohierbas"), QStringLiteral("40.0000 mo"));
    notebook->setCurrentIndex(14);
    QCOMPARE(texto("preciohierbas"), QStringLiteral("90.0000 mo"));
    QCOMPARE(detalles().first(), QStringLiteral("Semiarido-Desierto-Dificultad media"));
    QTest::mouseClick(poisons->tabBar(), Qt::LeftButton, {}, poisons->tabBar()->tabRect(5).center());
    QCOMPARE(texto("preciohierbas"), QStringLiteral("150.0000 mo"));
    // Clicking the line that is already current must leave the same price.
    clickLinea("lista_reductores", 0);
    QCOMPARE(texto("preciohierbas"), QStringLiteral("150.0000 mo"));
}

void TestVendal2::magicItems()
{
    arranca();
    pagina(QStringLiteral("Objetos mágicos"));
    clickLinea("tipomagicos", 3); // "Varita"
    QVERIFY(control<QWidget>(principal(), "Inteligente").isVisible());
    QVERIFY(control<QWidget>(principal(), "Recargar").isVisible());
    // The extra controls depend on the type chosen: a wand can be intelligent and recharged but
    // has no size, while the type chosen further down hides the level and shows a size.
    QVERIFY(!control<QWidget>(principal(), "Tam").isVisible());
    auto *level = &control<QComboBox>(principal(), "nivelmagicos");
    level->setFocus();
    // The list starts at level "1", so one press of the arrow gives "2". The key goes through the
    // same signals as a user's choice, which recalculates the price.
    QTest::keyClick(level, Qt::Key_Down); // level "2"
    QCOMPARE(level->currentText(), QStringLiteral("2"));
    clickRadio("reino", 1);
    QTest::mouseClick(&control<QCheckBox>(principal(), "Inteligente"), Qt::LeftButton, {}, QPoint(6, 8));
    // Prices of magic items are whole numbers without decimals, unlike the four decimals of the
    // catalogue prices.
    QCOMPARE(texto("Preciomagicos"), QStringLiteral("210 mo"));
    QCOMPARE(texto("Descmagicos"), QStringLiteral("Varita con hechizo de nivel 2 (10 cargas)."));

    clickLinea("tipomagicos", 7); // "Sumador"
    QVERIFY(!control<QWidget>(principal(), "nivelmagicos").isVisible());
    QVERIFY(control<QWidget>(principal(), "RadioGroup5").isVisible());
    QVERIFY(control<QWidget>(principal(), "Tam").isVisible());
    // The bonus groups count from 0, so index 2 is the third option and the description says +3.
    clickRadio("RadioGroup5", 2);
    clickRadio("Tam", 3);
    QCOMPARE(texto("Preciomagicos"), QStringLiteral("1400 mo"));
    QCOMPARE(texto("Descmagicos"), QStringLiteral("Sumador de +3."));
}

void TestVendal2::missingFileStopsLoading()
{
    arranca({QStringLiteral("cosas.eng")});
    QMessageBox *box = cajaError(principal());
    QVERIFY(box);
    QCOMPARE(box->text(), QStringLiteral("File not found"));
    QCOMPARE(box->windowTitle(), QStringLiteral("Ferivo Para Windows v0.1"));
    QCOMPARE(box->icon(), QMessageBox::Critical);
    // One message exactly: the first failure ends the loading, instead of each later step adding
    // its own.
    QCOMPARE(m_ventanas->form2.findChildren<QMessageBox *>().size(), 1);
    box->close();
    // The other four files are present and still no list is filled, which shows that a missing
    // "cosas.eng" stops everything after it.
    for (CajaLineas *list : m_ventanas->form2.findChildren<CajaLineas *>())
        QVERIFY2(list->count() == 0, qPrintable(list->objectName()));
    QCOMPARE(control<QListWidget>(principal(), "deschierbas").count(), 0);
    // The magic items need no file, but their starting choice is also left unmade when loading
    // stops, so no type is current and no price is shown.
    QCOMPARE(control<QListWidget>(principal(), "tipomagicos").currentRow(), -1);
    QCOMPARE(texto("Preciomagicos"), QString());
    QCOMPARE(texto("Edit1"), QString());
    // The option groups that share a place do not stand over each other.
    pagina(QStringLiteral("Objetos mágicos"));
    QVERIFY(!control<QWidget>(principal(), "RadioGroup6").isVisible());
    QVERIFY(!control<QWidget>(principal(), "Tam").isVisible());
    // The window must still accept being closed after the failed start.
    QVERIFY(m_ventanas->form2.close());
}

void TestVendal2::emptyWeaponBoxReportsError()
{
    arranca();
    pagina(QStringLiteral("Armas"));
    auto *notebook = &control<QTabWidget>(principal(), "TabbedNotebook2");
    QTest::mouseClick(notebook->tabBar(), Qt::LeftButton, {}, notebook->tabBar()->tabRect(2).center());
    QCOMPARE(notebook->currentIndex(), 2); // the change goes ahead
    QVERIFY(cajaError(principal()));
    QCOMPARE(cajaError(principal())->text(), QStringLiteral("List index out of bounds"));
    QCOMPARE(texto("precioarma"), QStringLiteral("125.0000 mo"));
    cajaError(principal())->close();
    // The message need not be gone the moment close() returns, so the check is repeated while
    // events are handled.
    QTRY_VERIFY(!cajaError(principal()));

    // The trade buttons read the same missing line: the error, and no dialog.
    QCOMPARE(abreYCierra([&] { QTest::mouseClick(&control<QPushButton>(principal(), "Button7"), Qt::LeftButton); }),
             QStringLiteral("error"));
    // The purchase dialog was not filled in before the line was read, so its name is still empty.
    QCOMPARE(m_ventanas->Form3.findChild<QLineEdit *>(QStringLiteral("name"))->text(), QString());
}

void TestVendal2::tradeButtons_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("buy");
    QTest::addColumn<QString>("article");
    QTest::addColumn<QString>("price");
    // Rebuilds the line as the box shows it, without the category. Searching back from position -2
    // skips the closing bar and finds the one before "FILO"; adding 1 keeps that bar. The result
    // ends in "|02|" and has 33 characters.
    const QString weapon = armas().first().left(armas().first().lastIndexOf(QLatin1Char('|'), -2) + 1);
    // The number of characters handed over depends on the kind of article and on buying or
    // selling. Here 20 gives "Cuerda de cáñamo   3", and the sale below, with 24, ends in "3 asa".
    QTest::newRow("accessory bought: 20 characters")
        << "Accesorios"
        << "ListBox2" << 0 << "Button5" << true << cosas().first().left(20) << "3.0000 mo";
    QTest::newRow("accessory sold: 24 characters")
        << "Accesorios"
        << "ListBox2" << 0 << "Button6" << false << cosas().first().left(24) << "3.0000 mo";
    // The cut falls inside the padding after the name, so the expected text keeps nine trailing
    // spaces: nothing is trimmed.
    QTest::newRow("transport bought: 24 characters")
        << "Transportes"
        << "ListBox1" << 2 << "Button3" << true << transportes().at(4).left(24) << "50.0000 mo";
    QTest::newRow("transport sold: 24 characters")
        << "Transportes"
        << "ListBox1" << 0 << "Button4" << false << transportes().at(0).left(24) << "30.0000 mo";
    QTest::newRow("weapon bought: 20 characters")
        << "Armas"
        << "lista_filo" << 0 << "Button7" << true << weapon.left(20) << "125.0000 mo";
    QTest::newRow("weapon sold: 40 characters, line shorter")
        << "Armas"
        << "lista_filo" << 0 << "Button8" << false << weapon << "125.0000 mo";
    // Forty characters of this line end just after "Anillas ", in the middle of the material. The
    // next row has only 23 characters and must arrive complete, without padding.
    QTest::newRow("armour bought: 40 characters")
        << "Armaduras"
        << "ListBox3" << 0 << "Button10" << true << armaduras().at(0).left(40) << "80.5000 mo";
    QTest::newRow("armour bought: a shorter line whole")
        << "Armaduras"
        << "ListBox3" << 1 << "Button10" << true << armaduras().at(2) << "15.0000 mo";
    QTest::newRow("armour sold: 24 characters")
        << "Armaduras"
        << "ListBox3" << 0 << "Button11" << false << armaduras().at(0).left(24) << "80.5000 mo";
    QTest::newRow("herb bought: 15 characters")
        << "Hierbas"
        << "lista_aturdimiento" << 1 << "Button13" << true << plantas().at(4).left(15) << "3.0000 mo";
    QTest::newRow("herb sold: 15 characters")
        << "Hierbas"
        << "lista_aturdimiento" << 0 << "Button14" << false << plantas().at(0).left(15) << "12.5000 mo";
    // Magic items hand over the name of their type, uncut, and their price in the same form as the
    // window shows it.
    QTest::newRow("magic item bought") << "Objetos mágicos"
                                       << "tipomagicos" << 0 << "Button1" << true << "Runa"
                                       << "4 mo";
    QTest::newRow("magic item sold") << "Objetos mágicos"
                                     << "tipomagicos" << 6 << "Button2" << false << "Anillo"
                                     << "800 mo";
}

void TestVendal2::tradeButtons()
{
    QFETCH(QString, page);
    QFETCH(QString, list);
    QFETCH(int, row);
    QFETCH(QString, button);
    QFETCH(bool, buy);
    QFETCH(QString, article);
    QFETCH(QString, price);
    arranca();
    pagina(page);
    clickLinea(qPrintable(list), row);
    pulsaYCierra(qPrintable(button));
    // Form3 takes the purchases and Form4 the sales. Both live as long as the windows object, so
    // their edits can be read after the dialog has been closed.
    QDialog &dialog = buy ? static_cast<QDialog &>(m_ventanas->Form3) : static_cast<QDialog &>(m_ventanas->Form4);
    QCOMPARE(dialog.findChild<QLineEdit *>(QStringLiteral("name"))->text(), article);
    QCOMPARE(dialog.findChild<QLineEdit *>(QStringLiteral("precioreal"))->text(), price);
    QVERIFY(!dialog.isVisible());
}

void TestVendal2::herbButtonsReadThePoisonPage()
{
    arranca();
    pagina(QStringLiteral("Hierbas"));
    // Page 14 holds the inner notebook, and its page 5 lists "Menguante", the seventh herb, whose
    // record starts at index 24. The button must follow both levels to find the line.
    control<CuadernoMultifila>(principal(), "TabbedNotebook3").setCurrentIndex(14);
    control<QTabWidget>(principal(), "TabbedNotebook4").setCurrentIndex(5); // "Reductor"
    pulsaYCierra("Button13");
    QCOMPARE(m_ventanas->Form3.findChild<QLineEdit *>(QStringLiteral("name"))->text(), plantas().at(24).left(15));
    QCOMPARE(m_ventanas->Form3.findChild<QLineEdit *>(QStringLiteral("precioreal"))->text(),
             QStringLiteral("150.0000 mo"));
}

void TestVendal2::tradeLeavesWindowUnchanged()
{
    arranca();
    pagina(QStringLiteral("Armas"));
    control<QTabWidget>(principal(), "TabbedNotebook2").setCurrentIndex(1);
    clickLinea("lista_contundentes", 1);
    // The values are taken after choosing a row and a sub-tab that are not the starting ones, so a
    // reset to the first state would be noticed.
    const QString before = texto("precioarma");
    const int linesBefore = control<CajaLineas>(principal(), "lista_contundentes").count();
    pulsaYCierra("Button8");
    QCOMPARE(control<CajaLineas>(principal(), "lista_contundentes").currentRow(), 1);
    QCOMPARE(control<CajaLineas>(principal(), "lista_contundentes").count(), linesBefore);
    QCOMPARE(texto("precioarma"), before);
    QCOMPARE(control<QTabWidget>(principal(), "TabbedNotebook1").currentIndex(), 1);
    // Index 4 is the record of "Martillo". Without its category the line has 33 characters, fewer
    // than the 40 a weapon sale allows, so it is expected whole.
    QCOMPARE(m_ventanas->Form4.findChild<QLineEdit *>(QStringLiteral("name"))->text(),
             armas().at(4).left(armas().at(4).lastIndexOf(QLatin1Char('|'), -2) + 1));
}

void TestVendal2::designerButtons()
{
    arranca();
    pagina(QStringLiteral("Armas"));
    // No line is clicked first: the weapon page opens with its first line chosen, and the designer
    // starts from the price shown for it.
    pulsaYCierra("Button9");
    QCOMPARE(m_ventanas->Form5.findChild<QLineEdit *>(QStringLiteral("preciofinal"))->text(),
             QStringLiteral("125.0000 mo"));
    pagina(QStringLiteral("Armaduras"));
    pulsaYCierra("Button12");
    QCOMPARE(m_ventanas->Form6.findChild<QLineEdit *>(QStringLiteral("preciofinal"))->text(),
             QStringLiteral("80.5000 mo"));
}

void TestVendal2::designerWithoutPrice()
{
    arranca({QStringLiteral("armadura.eng")});
    QVERIFY(cajaError(principal()));
    cajaError(principal())->close();
    QTRY_VERIFY(!cajaError(principal()));
    pagina(QStringLiteral("Armaduras"));
    // With no armour loaded the price is empty. The designer must still open, taking the empty
    // text as zero, where a trade button with no line would report an error.
    QCOMPARE(texto("Edit2"), QString());
    pulsaYCierra("Button12");
    QCOMPARE(m_ventanas->Form6.findChild<QLineEdit *>(QStringLiteral("preciofinal"))->text(),
             QStringLiteral("0.0000 mo"));
}

void TestVendal2::everyControlHasAName()
{
    arranca();
    for (QWidget *w : m_ventanas->form2.findChildren<QWidget *>()) {
        // Inside this loop the name control is a flag and hides the function template the other
        // tests use to find widgets.
        const bool control = qobject_cast<QAbstractItemView *>(w) || qobject_cast<QComboBox *>(w)
                             || qobject_cast<QLineEdit *>(w) || qobject_cast<QAbstractButton *>(w)
                             || qobject_cast<QGroupBox *>(w);
        // Widgets that Qt creates for its own use have no object name or one starting with "qt_",
        // so they are left out of the check.
        if (!control || w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(w);
        QVERIFY2(accessible && !accessible->text(QAccessible::Name).isEmpty(), qPrintable(w->objectName()));
    }
}

void TestVendal2::mnemonicsAndKeyboard()
{
    arranca();
    // Keyboard focus and shortcuts work only in the active window, so the test waits for
    // activation before sending keys.
    QApplication::setActiveWindow(&m_ventanas->form2);
    QVERIFY(QTest::qWaitForWindowActive(&m_ventanas->form2));
    // The arrow keys choose a line as a click does.
    auto *accesorios = &control<CajaLineas>(principal(), "ListBox2");
    accesorios->setFocus();
    QTest::keyClick(accesorios, Qt::Key_Down);
    QCOMPARE(texto("Edit1"), QStringLiteral("0.5000 mo"));
    // Tab goes from the list to the chosen place, then to the two buttons.
    QStringList order;
    // Each Tab goes to whichever widget has the focus at that moment, so the loop walks the real
    // order. The places count as one stop, the checked button, which is the third at the start.
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(order,
             (QStringList{QStringLiteral("RadioGroup2_2"), QStringLiteral("Button5"), QStringLiteral("Button6")}));
    accesorios->setFocus();

    // Alt+V is sent while the list has the focus, so the mnemonic must reach the sell button from
    // another control. The arrow key above left "Vela" chosen; its line has 15 characters, so the
    // cut at 24 returns it whole.
    QCOMPARE(abreYCierra([&] { QTest::keyClick(accesorios, Qt::Key_V, Qt::AltModifier); }), QStringLiteral("Form4"));
    QCOMPARE(m_ventanas->Form4.findChild<QLineEdit *>(QStringLiteral("name"))->text(), cosas().at(2).left(24));
}

// The captions that name an article's place elsewhere are those the tabs show.
void TestVendal2::captionsNameThePages()
{
    arranca();
    auto *tabs = &control<QTabWidget>(principal(), "TabbedNotebook1");
    for (qsizetype i = 0; i < qsizetype(familiasEnPestanas.size()); ++i)
        QCOMPARE(tabs->tabText(int(i)), pestanaFamilia(familiasEnPestanas[i]));
    // The extra tab is the page of the magic items, which is not a catalogue family and comes
    // last.
    QCOMPARE(tabs->count(), int(familiasEnPestanas.size()) + 1);
    QCOMPARE(tabs->tabText(tabs->count() - 1), pestanaMagicos());
    auto *armas = &control<QTabWidget>(principal(), "TabbedNotebook2");
    QCOMPARE(armas->count(), numeroCajas(Familia::armas));
    for (int i = 0; i < armas->count(); ++i)
        QCOMPARE(QStringList{armas->tabText(i)}, paginasCaja(Familia::armas, i));
    auto *hierbas = &control<CuadernoMultifila>(principal(), "TabbedNotebook3");
    // The notebook has one tab per herb box and a final one for the poisons, which is not a box
    // itself but holds the inner notebook.
    QCOMPARE(hierbas->count(), cajasHierbas + 1);
    for (int i = 0; i < cajasHierbas; ++i)
        QCOMPARE(QStringList{hierbas->tabText(i)}, paginasCaja(Familia::plantas, i));
    QCOMPARE(hierbas->tabText(cajasHierbas), paginaVeneno());
    auto *venenos = &control<QTabWidget>(principal(), "TabbedNotebook4");
    // Boxes are numbered on from the herbs into the poisons: inner page i is box cajasHierbas + i.
    // Its list of pages has two entries, the outer caption and then the inner one.
    QCOMPARE(cajasHierbas + venenos->count(), numeroCajas(Familia::plantas));
    for (int i = 0; i < venenos->count(); ++i)
        QCOMPARE((QStringList{paginaVeneno(), venenos->tabText(i)}), paginasCaja(Familia::plantas, cajasHierbas + i));
}

// Creates the QApplication the widgets need and runs the slots. The moc file is included after it
// because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(TestVendal2)
#include "tst_vendal2.moc"
