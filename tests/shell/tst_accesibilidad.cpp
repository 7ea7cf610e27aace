// The program's five windows as assistive technology meets them: through the
// QAccessible interfaces that the desktop's screen-reader bridge reads, on the
// sample catalogue.
#include "cajalineas.h"
#include "cuaderno.h"
#include "manejo.h"
#include "ventanas.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <memory>

namespace {

// QAccessible keeps the interface in its own cache and owns it, so callers don't delete it.
// Objects without an accessible interface give null. The tests use the result unchecked, so they
// pass widgets that are known to have one.
QAccessibleInterface *acc(QObject *o)
{
    return QAccessible::queryAccessibleInterface(o);
}

// Every interface below iface, depth first.
void recorre(QAccessibleInterface *iface, const std::function<void(QAccessibleInterface *)> &f, int depth = 0)
{
    // The parent is handed to f before its children, so a caller that keeps the last match, as
    // herbNotebookIsATabBar does, ends up with the later one in this order.
    f(iface);
    // The root has depth 0, so interfaces down to depth 20 are visited and nothing beneath those.
    // The bound ends the walk even if an interface reports one of its ancestors as a child. A null
    // child is skipped.
    for (int i = 0; depth < 20 && i < iface->childCount(); ++i) {
        if (QAccessibleInterface *child = iface->child(i))
            recorre(child, f, depth + 1);
    }
}

QList<QAccessibleInterface *> etiquetas(QAccessibleInterface *iface)
{
    QList<QAccessibleInterface *> labels;
    // Each relation comes as a pair of the related interface and its flags, and just the interface
    // is kept. An input without a label gives an empty list, which valueFieldHasOneLabel expects
    // for hidden inputs.
    for (const auto &[other, relation] : iface->relations(QAccessible::Label))
        labels.append(other);
    return labels;
}

// The captions of the herb notebook in tab order, compared exactly, with accents, spelling and
// full stops. The positions matter too: herbNotebookIsATabBar finds the rows of tabs by this
// list's size, 15, and presses tab 6, counted from 0, expecting «Huesos».
const QStringList paginasHierbas = {
    QStringLiteral("Alivio aturdimiento"),
    QStringLiteral("Alivio de los golpes"),
    QStringLiteral("Antídotos"),
    QStringLiteral("Características"),
    QStringLiteral("Enaltecimiento físico"),
    QStringLiteral("Hemorragias"),
    QStringLiteral("Huesos"),
    QStringLiteral("Músculos"),
    QStringLiteral("Nervios"),
    QStringLiteral("Órganos"),
    QStringLiteral("Panes encantados"),
    QStringLiteral("Propósito general"),
    QStringLiteral("Preservación de vida"),
    QStringLiteral("Quema. y conjela."),
    QStringLiteral("Veneno"),
};

} // namespace

// Qt Test calls the private slots by name: initTestCase once, then init and cleanup around each
// test, or around each row where a _data slot supplies rows. A test therefore starts from newly
// built windows with form2 alone shown. It looks widgets up by object name through ventana and
// control, acts on them directly or through their accessible interfaces, and compares the two
// views. Tests that need the keyboard call activa first, and pagina when the widget is on another
// page.
class TestAccesibilidad : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void everyInputHasAName_data();
    void everyInputHasAName();
    void herbNotebookIsATabBar();
    void herbTabMovesAreAnnounced();
    void listsWithoutLabelAreNamed_data();
    void listsWithoutLabelAreNamed();
    void valueFieldHasOneLabel_data();
    void valueFieldHasOneLabel();
    void untitledGroupsLabelTheirButtons();
    void resultFieldsAreReadOnlyOutOfTheTabChain_data();
    void resultFieldsAreReadOnlyOutOfTheTabChain();
    void resultTextCanBeSelectedAndCopied();
    void herbDetailsCopyTheirLines();
    void catalogueListsDescribeTheirColumns_data();
    void catalogueListsDescribeTheirColumns();
    void homeAndEndChooseInARadioGroup();
    void ctrlQClosesTheMainWindow();

private:
    // Aborts the whole run on an unknown name, since a reference leaves no way to report a miss.
    QWidget &ventana(const QString &name);
    template <typename T>
    T &control(const QString &window, const char *name)
    {
        // The leading :: is needed: inside the class, the plain name would find this member
        // template, which hides the free function of the same name.
        return ::control<T>(ventana(window), QLatin1String(name));
    }
    void activa(QWidget &window);
    void pagina(const QString &caption);

    // Owns the five windows. cleanup destroys them, so a reference obtained from ventana or
    // control must not outlive its test.
    std::unique_ptr<Ventanas> m_ventanas;
};

void TestAccesibilidad::initTestCase()
{
    const QString carpeta = qEnvironmentVariable("FERIVO_CATALOGUE");
    // A skip in initTestCase skips the tests of this class as well, so a run without the catalogue
    // neither passes nor fails them.
    if (carpeta.isEmpty())
        QSKIP("FERIVO_CATALOGUE is not set");
    QVERIFY(QDir::setCurrent(carpeta));
    // Tests close and hide windows, and cleanup destroys them. By default Qt would ask the
    // application to quit once the last visible window closed, while later tests still need it.
    QApplication::setQuitOnLastWindowClosed(false);
}

void TestAccesibilidad::init()
{
    m_ventanas = std::make_unique<Ventanas>();
    m_ventanas->form2.show();
    // If this fails, Qt Test does not run the test that init was preparing. The other four windows
    // stay hidden until a test shows them with activa.
    QVERIFY(QTest::qWaitForWindowExposed(&m_ventanas->form2));
    QTest::qWait(0); // the catalogue loads once the window is shown
    QCoreApplication::processEvents();
}

void TestAccesibilidad::cleanup()
{
    m_ventanas.reset();
}

QWidget &TestAccesibilidad::ventana(const QString &name)
{
    for (QWidget *w : std::initializer_list<QWidget *>{&m_ventanas->form2, &m_ventanas->Form3, &m_ventanas->Form4,
                                                       &m_ventanas->Form5, &m_ventanas->Form6}) {
        // The comparison is case-sensitive: the main window is "form2" with a small f, the other
        // four begin with a capital.
        if (w->objectName() == name)
            return *w;
    }
    qFatal("no window %s", qPrintable(name));
}

// Key presses and focus checks depend on the window being active, so tests call this before they
// set the focus or type. It also shows a window that is still hidden, as Form3 to Form6 are after
// init.
void TestAccesibilidad::activa(QWidget &window)
{
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

void TestAccesibilidad::pagina(const QString &caption)
{
    // This is the outer notebook of the main window. The herbs have a notebook of their own,
    // TabbedNotebook3, on its «Hierbas» page.
    auto &notebook = control<QTabWidget>(QStringLiteral("form2"), "TabbedNotebook1");
    for (int i = 0; i < notebook.count(); ++i) {
        if (notebook.tabText(i) == caption)
            notebook.setCurrentIndex(i);
    }
    // An unknown caption leaves the page as it was, so it shows up here as a difference between
    // the two captions.
    QCOMPARE(notebook.tabText(notebook.currentIndex()), caption);
}

void TestAccesibilidad::everyInputHasAName_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("caption");
    QTest::newRow("main") << "form2" << int(QAccessible::Window) << "Visualización de articulos";
    QTest::newRow("buy") << "Form3" << int(QAccessible::Dialog) << "Comprar";
    QTest::newRow("sell") << "Form4" << int(QAccessible::Dialog) << "Vender";
    QTest::newRow("weapon") << "Form5" << int(QAccessible::Dialog) << "Armas mágicas";
    QTest::newRow("armour") << "Form6" << int(QAccessible::Dialog) << "Armaduras mágicas";
}

// What a screen reader can stop on is named; the lines of a list are its
// content and the pop-up list of a drop-down list is named by its owner.
void TestAccesibilidad::everyInputHasAName()
{
    QFETCH(QString, window);
    QFETCH(int, role);
    QFETCH(QString, caption);
    QAccessibleInterface *root = acc(&ventana(window));
    QCOMPARE(int(root->role()), role);
    QCOMPARE(root->text(QAccessible::Name), caption);

    static const QList<QAccessible::Role> inputs = {
        QAccessible::EditableText, QAccessible::List,     QAccessible::ComboBox,
        QAccessible::RadioButton,  QAccessible::CheckBox, QAccessible::PushButton,
        QAccessible::PageTab,      QAccessible::SpinBox,  QAccessible::Table};
    int count = 0;
    recorre(root, [&](QAccessibleInterface *iface) {
        if (!inputs.contains(iface->role()))
            return;
        // This passes over the pop-up list but not the lines inside it, which the walk still
        // reaches. Their role is not among the inputs, so they are not counted either.
        if (iface->role() == QAccessible::List && iface->parent() && iface->parent()->role() == QAccessible::ComboBox)
            return;
        ++count;
        // Some elements have no QObject, such as the single tabs of a Qt tab bar. Those are
        // reported by the name of their parent.
        const QString what = iface->object() ? iface->object()->objectName() : iface->parent()->text(QAccessible::Name);
        // Mnemonic marks and blanks don't count as a name: "& " is reduced to an empty string and
        // fails. A failure returns from the lambda and not from the test, so the walk goes on and
        // can report further unnamed inputs.
        QVERIFY2(!iface->text(QAccessible::Name).remove(u'&').trimmed().isEmpty(), qPrintable(what));
    });
    // Guards against a walk that finds next to nothing and so passes without checking: at least 11
    // inputs must have been met.
    QVERIFY(count > 10);
}

void TestAccesibilidad::herbNotebookIsATabBar()
{
    auto &notebook = control<CuadernoMultifila>(QStringLiteral("form2"), "TabbedNotebook3");
    QAccessibleInterface *tabs = nullptr;
    recorre(acc(&m_ventanas->form2), [&](QAccessibleInterface *iface) {
        // The main window has more than one list of tabs, so the role alone is not enough. The
        // number of children picks out the herb notebook's.
        if (iface->role() == QAccessible::PageTabList && iface->childCount() == paginasHierbas.size())
            tabs = iface;
    });
    QVERIFY(tabs);
    QCOMPARE(tabs->parent()->object(), &notebook);
    // The list of tabs takes its name from the current tab, so the name changes with the page: the
    // first caption here, «Huesos» after the press below.
    QCOMPARE(tabs->text(QAccessible::Name), paginasHierbas.first());

    QStringList captions;
    for (int i = 0; i < tabs->childCount(); ++i) {
        QAccessibleInterface *tab = tabs->child(i);
        QCOMPARE(tab->role(), QAccessible::PageTab);
        QCOMPARE(tab->parent(), tabs);
        QCOMPARE(tabs->indexOfChild(tab), i);
        QCOMPARE(tab->state().selected, i == 0);
        // Accessible rectangles are in screen coordinates, while tabRect is relative to the
        // notebook. With the notebook's corner at (100, 50) on screen, a tab at (10, 5) must be
        // reported at (110, 55).
        QCOMPARE(tab->rect(), notebook.tabRect(i).translated(notebook.mapToGlobal(QPoint(0, 0))));
        captions << tab->text(QAccessible::Name);
    }
    QCOMPARE(captions, paginasHierbas);

    // Pressing a tab turns to its page, whose herb the details then show.
    auto &huesos = control<CajaLineas>(QStringLiteral("form2"), "Lista_huesos");
    QAccessibleActionInterface *action = tabs->child(6)->actionInterface();
    QVERIFY(action);
    QCOMPARE(action->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    action->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(notebook.currentIndex(), 6);
    QCOMPARE(tabs->text(QAccessible::Name), QStringLiteral("Huesos"));
    QVERIFY(tabs->child(6)->state().selected);
    QVERIFY(!tabs->child(0)->state().selected);
    // Turning the page must also leave a line of its list current, since the three lines of
    // details describe that herb.
    QVERIFY(huesos.currentRow() >= 0);
    QVERIFY(control<QListWidget>(QStringLiteral("form2"), "deschierbas").count() == 3);
}

// With the keyboard in the rows of tabs, the current tab is the focused one,
// also after an arrow key's move. (What the rows send on a move reaches no
// handler here: Qt passes events on only while a screen reader listens.)
void TestAccesibilidad::herbTabMovesAreAnnounced()
{
    activa(m_ventanas->form2);
    // The rows of tabs lie on this page, and a widget on a hidden page can't take the keyboard
    // focus.
    pagina(QStringLiteral("Hierbas"));
    auto &notebook = control<CuadernoMultifila>(QStringLiteral("form2"), "TabbedNotebook3");
    QWidget *rows = notebook.findChild<QWidget *>(QStringLiteral("pestanas"));
    QVERIFY(rows);
    QAccessibleInterface *tabs = acc(rows);
    // Selected and focused are separate states: the first tab is already the current one, but it
    // is not focused until the rows have the keyboard.
    QVERIFY(!tabs->child(0)->state().focused);
    QCOMPARE(tabs->focusChild(), nullptr);
    rows->setFocus(Qt::TabFocusReason);
    QVERIFY(tabs->child(0)->state().focused);
    QCOMPARE(tabs->focusChild(), tabs->child(0));

    QTest::keyClick(rows, Qt::Key_Right);
    QCOMPARE(notebook.currentIndex(), 1);
    QVERIFY(tabs->child(1)->state().focused);
    QVERIFY(tabs->child(1)->state().selected);
    QVERIFY(!tabs->child(0)->state().focused);
    QCOMPARE(tabs->focusChild(), tabs->child(1));
    QCOMPARE(tabs->text(QAccessible::Name), paginasHierbas.at(1));
}

void TestAccesibilidad::listsWithoutLabelAreNamed_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("property"); // selected first, to show the list
    QTest::addColumn<QString>("caption");
    QTest::newRow("weapon increase") << "Form5"
                                     << "ComboBox3"
                                     << ""
                                     << "Aumentar Peso";
    QTest::newRow("weapon decrease") << "Form5"
                                     << "ComboBox2"
                                     << ""
                                     << "Disminuir peso";
    QTest::newRow("weapon spell level") << "Form5"
                                        << "ComboBox5"
                                        << "Almacenamiento de hechizos"
                                        << "Nivel:";
    QTest::newRow("armour increase") << "Form6"
                                     << "ComboBox3"
                                     << ""
                                     << "Aumentar Peso";
    QTest::newRow("armour decrease") << "Form6"
                                     << "ComboBox2"
                                     << ""
                                     << "Disminuir peso";
    QTest::newRow("armour spell level") << "Form6"
                                        << "ComboBox4"
                                        << "Almacenamiento de hechizos"
                                        << "Nivel:";
    QTest::newRow("buy seasonal") << "Form3"
                                  << "otro"
                                  << ""
                                  << "Producto estacional";
    QTest::newRow("sell seasonal") << "Form4"
                                   << "otro"
                                   << ""
                                   << "Producto estacional";
    QTest::newRow("magic level") << "form2"
                                 << "nivelmagicos"
                                 << ""
                                 << "Nivel:";
}

// On the desktop's bus a drop-down list is named by its item, which a screen
// reader speaks as its value, after the caption that labels it: the text or
// the radio button beside a list that has no label of its own.
void TestAccesibilidad::listsWithoutLabelAreNamed()
{
    QFETCH(QString, window);
    QFETCH(QString, list);
    QFETCH(QString, property);
    QFETCH(QString, caption);
    // The spell level list is shown only once its property is selected. An empty property means
    // that the list needs no preparation.
    if (!property.isEmpty()) {
        auto &properties = control<QListWidget>(window, "ListBox2");
        const auto found = properties.findItems(property, Qt::MatchExactly);
        // Exactly one match is required before first() is called, which must not be used on an
        // empty list.
        QCOMPARE(found.size(), 1);
        properties.setCurrentItem(found.first());
    }
    auto &combo = control<QComboBox>(window, qPrintable(list));
    QAccessibleInterface *iface = acc(&combo);
    QCOMPARE(iface->role(), QAccessible::ComboBox);
    QVERIFY(!combo.currentText().isEmpty());
    QCOMPARE(iface->text(QAccessible::Name), combo.currentText());
    QCOMPARE(iface->text(QAccessible::Value), combo.currentText());
    const auto labels = etiquetas(iface);
    QCOMPARE(labels.size(), 1);
    QCOMPARE(labels.first()->text(QAccessible::Name), caption);

    // The single child is the view of the pop-up list. The parent must find it again under the
    // same index, so that a reader can move down and back up.
    QCOMPARE(iface->childCount(), 1);
    QCOMPARE(iface->child(0)->object(), combo.view());
    QCOMPARE(iface->indexOfChild(iface->child(0)), 0);
    QVERIFY(iface->actionInterface()->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
}

void TestAccesibilidad::valueFieldHasOneLabel_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("spellLevel");
    // The list of spell levels has a different object name in each window, ComboBox5 for weapons
    // and ComboBox4 for armour, so the name is part of the row.
    QTest::newRow("weapon") << "Form5"
                            << "ComboBox5";
    QTest::newRow("armour") << "Form6"
                            << "ComboBox4";
}

// For every property, the value input shown is labelled by the one label
// shown, and a hidden input by none.
void TestAccesibilidad::valueFieldHasOneLabel()
{
    QFETCH(QString, window);
    QFETCH(QString, spellLevel);
    auto &properties = control<QListWidget>(window, "ListBox2");
    int labelled = 0;
    for (int row = 0; row < properties.count(); ++row) {
        properties.setCurrentRow(row);
        for (QWidget *input : {static_cast<QWidget *>(&control<QLineEdit>(window, "Edit1")),
                               static_cast<QWidget *>(&control<QComboBox>(window, qPrintable(spellLevel)))}) {
            const auto labels = etiquetas(acc(input));
            const QString where = properties.item(row)->text() + QLatin1Char(' ') + input->objectName();
            // isHidden rather than isVisible, because this test never shows the window itself:
            // isVisible would be false for both inputs, while isHidden tells which one was hidden
            // explicitly.
            QVERIFY2(labels.size() == (input->isHidden() ? 0 : 1), qPrintable(where));
            for (QAccessibleInterface *label : labels) {
                QVERIFY2(!static_cast<QWidget *>(label->object())->isHidden(), qPrintable(where));
                ++labelled;
            }
        }
    }
    // Makes sure that the loops did meet labels: with an empty property list, or inputs that were
    // all hidden, the checks above would pass without proving anything.
    QVERIFY(labelled > 5);
}

void TestAccesibilidad::untitledGroupsLabelTheirButtons()
{
    for (const QString &window : {QStringLiteral("Form5"), QStringLiteral("Form6")}) {
        for (const auto &[button, group] : {std::pair{"Sumador_0", "Sumador"}, std::pair{"por_4", "Multiplicador"}}) {
            const auto labels = etiquetas(acc(&control<QRadioButton>(window, button)));
            // Exactly one label, so the group must not add a second one beside the text that names
            // it.
            QCOMPARE(labels.size(), 1);
            QCOMPARE(labels.first()->text(QAccessible::Name), QString::fromUtf8(group));
        }
        // A titled group labels its buttons once.
        QCOMPARE(etiquetas(acc(&control<QRadioButton>(window, "Reino_0"))).size(), 1);
    }
    // The caption keeps its padding on screen; the name does not.
    auto &padded = control<QRadioButton>(QStringLiteral("Form3"), "Tipomer_4");
    QVERIFY(padded.text().endsWith(QLatin1Char(' ')));
    QAccessibleInterface *iface = acc(&padded);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Desabastecido"));
    QCOMPARE(iface->role(), QAccessible::RadioButton);
    QVERIFY(iface->state().checkable);
    // The state is a bit field of an integer type, and the cast gives both sides the type bool.
    QCOMPARE(bool(iface->state().checked), padded.isChecked());
    // Goes through the accessible action instead of a mouse click, as a screen reader would, and
    // must check the real button.
    iface->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QVERIFY(padded.isChecked());
}

void TestAccesibilidad::resultFieldsAreReadOnlyOutOfTheTabChain_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("results");
    // The order counts for the first name: it is the field that the test clicks at the end, if it
    // is visible.
    QTest::newRow("main") << "form2"
                          << QStringList{"Edit1",         "Edit2",       "Edit3",         "Edit4",      "precioarma",
                                         "preciohierbas", "Descmagicos", "Preciomagicos", "deschierbas"};
    QTest::newRow("buy") << "Form3"
                         << QStringList{"name", "precioreal", "modtirada", "Multiplicaprecio", "Preciototal"};
    QTest::newRow("sell") << "Form4"
                          << QStringList{"name", "precioreal", "modtirada", "Multiplicaprecio", "Preciototal"};
    QTest::newRow("weapon") << "Form5" << QStringList{"multiplicador", "preciofinal"};
    QTest::newRow("armour") << "Form6" << QStringList{"multiplicador", "preciofinal"};
}

// Result fields are read-only and enabled, a click focuses them, and Tab
// goes round the whole window without stopping on one.
void TestAccesibilidad::resultFieldsAreReadOnlyOutOfTheTabChain()
{
    QFETCH(QString, window);
    QFETCH(QStringList, results);
    QWidget &w = ventana(window);
    for (const QString &name : std::as_const(results)) {
        auto *field = w.findChild<QWidget *>(name);
        QVERIFY2(field && field->isEnabled(), qPrintable(name));
        // ClickFocus leaves out the Tab flag, which is what keeps the field out of the round
        // checked below.
        QCOMPARE(field->focusPolicy(), Qt::ClickFocus);
        // deschierbas is a list and not a line edit, so the read-only and colour checks don't
        // apply to it.
        if (auto *edit = qobject_cast<QLineEdit *>(field)) {
            QVERIFY2(edit->isReadOnly(), qPrintable(name));
            QVERIFY2(acc(edit)->state().readOnly, qPrintable(name));
            // Dark text on the window's colour, as before.
            QCOMPARE(edit->palette().color(QPalette::Base), edit->palette().color(QPalette::Window));
            QCOMPARE(edit->palette().color(QPalette::Text), w.palette().color(QPalette::Active, QPalette::Text));
        }
    }

    activa(w);
    QWidget *first = w.nextInFocusChain();
    // The focus chain is a ring that also holds hidden, disabled and click-only widgets. The loop
    // relies on the window having at least one widget that Tab can reach.
    while (!(first->focusPolicy() & Qt::TabFocus) || !first->isVisible() || !first->isEnabled())
        first = first->nextInFocusChain();
    first->setFocus(Qt::TabFocusReason);
    // Setting the focus may hand it on to another widget, as a focus proxy does. The round has to
    // end on the widget that really received it.
    first = QApplication::focusWidget();
    QStringList visited;
    for (int i = 0; i < 200; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus);
        QVERIFY2(!results.contains(focus->objectName()), qPrintable(focus->objectName()));
        visited << focus->objectName();
        if (focus == first)
            break;
    }
    // The round counts its return to the start: with stops A, B and C, starting on A, it visits B,
    // C, A, which is 3 and enough. A size of 200 means that Tab never came back to the start.
    QVERIFY2(visited.size() > 2 && visited.size() < 200, qPrintable(visited.join(u' ')));

    const QString result = results.first();
    auto *field = w.findChild<QWidget *>(result);
    // A field that is not on screen at this moment can't be clicked, so the click is left out for
    // it.
    if (field->isVisible()) {
        QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(4, field->height() / 2));
        QCOMPARE(QApplication::focusWidget(), field);
    }
    w.hide();
}

void TestAccesibilidad::resultTextCanBeSelectedAndCopied()
{
    auto &price = control<QLineEdit>(QStringLiteral("form2"), "Edit1");
    const QString text = price.text();
    QVERIFY(text.endsWith(QLatin1String(" mo")));
    QAccessibleTextInterface *iface = acc(&price)->textInterface();
    QVERIFY(iface);
    QCOMPARE(iface->text(0, iface->characterCount()), text);
    iface->setSelection(0, 0, iface->characterCount());
    QCOMPARE(price.selectedText(), text);
    activa(m_ventanas->form2);
    price.setFocus(Qt::MouseFocusReason);
    // Emptied first, so that text left from an earlier copy can't make the comparison below
    // succeed.
    QGuiApplication::clipboard()->clear();
    QTest::keySequence(&price, QKeySequence::Copy);
    QCOMPARE(QGuiApplication::clipboard()->text(), text);
    // Typing changes nothing.
    QTest::keyClicks(&price, QStringLiteral("9"));
    QCOMPARE(price.text(), text);
}

void TestAccesibilidad::herbDetailsCopyTheirLines()
{
    activa(m_ventanas->form2);
    pagina(QStringLiteral("Hierbas"));
    auto &details = control<QListWidget>(QStringLiteral("form2"), "deschierbas");
    QCOMPARE(details.count(), 3);
    QStringList lines;
    for (int i = 0; i < details.count(); ++i)
        lines << details.item(i)->text();
    // An item view receives its mouse events in the viewport, and visualItemRect is in the
    // viewport's coordinates. Item 1 is the middle one of the three lines.
    QTest::mouseClick(details.viewport(), Qt::LeftButton, {}, details.visualItemRect(details.item(1)).center());
    QCOMPARE(QApplication::focusWidget(), &details);
    QCOMPARE(details.selectedItems(), QList<QListWidgetItem *>{details.item(1)});
    QTest::keySequence(&details, QKeySequence::Copy);
    QCOMPARE(QGuiApplication::clipboard()->text(), lines.at(1));
    QTest::keySequence(&details, QKeySequence::SelectAll);
    QTest::keySequence(&details, QKeySequence::Copy);
    // Several lines are copied in list order with a line break between them and none after the
    // last.
    QCOMPARE(QGuiApplication::clipboard()->text(), lines.join(u'\n'));
    // Selecting a line changes no price: the box only shows.
    const QString price = control<QLineEdit>(QStringLiteral("form2"), "preciohierbas").text();
    QTest::keyClick(&details, Qt::Key_Down);
    QCOMPARE(control<QLineEdit>(QStringLiteral("form2"), "preciohierbas").text(), price);
    QCOMPARE(details.count(), 3);
}

void TestAccesibilidad::catalogueListsDescribeTheirColumns_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("description");
    // Object names are unique only within a window: this ListBox2 belongs to form2, while Form5
    // and Form6 each have a ListBox2 with their properties.
    QTest::newRow("accessories") << "ListBox2"
                                 << "Columnas: Name, Time, Weight, Description";
    QTest::newRow("weapons") << "lista_asta"
                             << "Columnas: Name, Time, Weight, Str, Bf, Fumble";
    QTest::newRow("armour") << "ListBox3"
                            << "Columnas: Name, AT, Time, Weight, Str, BF";
    QTest::newRow("herbs") << "Lista_vida"
                           << "Columnas: Name, Codes, Forma, Prep., AF";
    QTest::newRow("poisons") << "lista_respiratorios"
                             << "Columnas: Name, Codes, Forma, Prep., AF";
    QTest::newRow("transports") << "ListBox1"
                                << "Columnas: Name, Ft/rnd, Mi/hr, MM, Ht/Weight, Capacity, OB";
}

void TestAccesibilidad::catalogueListsDescribeTheirColumns()
{
    QFETCH(QString, list);
    QFETCH(QString, description);
    QCOMPARE(acc(&control<CajaLineas>(QStringLiteral("form2"), qPrintable(list)))->text(QAccessible::Description),
             description);
}

// Home and End choose the first and the last item as a click does, so the
// price follows.
void TestAccesibilidad::homeAndEndChooseInARadioGroup()
{
    activa(m_ventanas->form2);
    auto &price = control<QLineEdit>(QStringLiteral("form2"), "Edit1");
    auto &granja = control<QRadioButton>(QStringLiteral("form2"), "RadioGroup2_0");
    auto &ciudad = control<QRadioButton>(QStringLiteral("form2"), "RadioGroup2_2");
    // Taken before any click, so the test expects RadioGroup2_2 to be the button checked at the
    // start. The last comparison, after End, depends on it.
    const QString precioCiudad = price.text();
    QTest::mouseClick(&granja, Qt::LeftButton);
    const QString precioGranja = price.text();
    // The two prices must differ, otherwise the comparisons after Home and End could not show that
    // the price followed.
    QVERIFY(precioGranja != precioCiudad);
    // Gives the last button the focus and the check again, so that Home has a way to go.
    QTest::mouseClick(&ciudad, Qt::LeftButton);

    QTest::keyClick(&ciudad, Qt::Key_Home);
    QVERIFY(granja.isChecked());
    QCOMPARE(QApplication::focusWidget(), &granja);
    QCOMPARE(price.text(), precioGranja);
    QTest::keyClick(&granja, Qt::Key_End);
    QVERIFY(ciudad.isChecked());
    QCOMPARE(QApplication::focusWidget(), &ciudad);
    QCOMPARE(price.text(), precioCiudad);
}

void TestAccesibilidad::ctrlQClosesTheMainWindow()
{
    activa(m_ventanas->form2);
    QTest::keyClick(&m_ventanas->form2, Qt::Key_Q, Qt::ControlModifier);
    QVERIFY(!m_ventanas->form2.isVisible());
}

// Generates a main function that creates the QApplication and runs the slots. The .moc file has to
// be included at the end because the Q_OBJECT class is defined in this .cpp file and not in a
// header.
QTEST_MAIN(TestAccesibilidad)
#include "tst_accesibilidad.moc"
