// The list box of many lines: its compact lines and what it keeps of a list
// box, driven offscreen.
#include "aspecto.h"
#include "cajalineas.h"
#include "controles.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QStyledItemDelegate>
#include <QTest>

// Covers the line model on its own first and then the box around it. The tests that depend on
// geometry, mouse, keys or painting wait until the window is exposed, because a box that has not
// been shown has no view attached to its lines yet.
class TestCajaLineas : public QObject
{
    Q_OBJECT
private slots:
    void lineasCompactas_data();
    void lineasCompactas();
    void rowsAndWidth();
    void selection();
    void keyboardSearch();
    void paintsAsTheStyle_data();
    void paintsAsTheStyle();
};

namespace {

// The views point into the strings of lines and copy no text, so the result is good only while
// those strings live. A temporary list lasts until the end of the full expression, which covers
// calls such as append(vistas({...})).
QList<QStringView> vistas(const QStringList &lines)
{
    return {lines.cbegin(), lines.cend()};
}

} // namespace

void TestCajaLineas::lineasCompactas_data()
{
    QTest::addColumn<QStringList>("primeras");
    QTest::addColumn<QStringList>("despues");
    QTest::newRow("latin-1") << QStringList{QStringLiteral("Poción"), QString(), QStringLiteral("año")}
                             << QStringList{QStringLiteral("Ñu")};
    // The euro sign is outside Latin-1, so the first append already needs UTF-16; "á" and "b",
    // which would fit in Latin-1, must still read back right from the wide buffer.
    QTest::newRow("utf-16 from the start")
        << QStringList{QStringLiteral("1 €"), QStringLiteral("á")} << QStringList{QStringLiteral("b")};
    // Lines that Latin-1 cannot hold turn the whole buffer into UTF-16.
    QTest::newRow("utf-16 later") << QStringList{QStringLiteral("Daga"), QStringLiteral("Éter")}
                                  << QStringList{QStringLiteral("“Ojo”"), QStringLiteral("z")};
}

void TestCajaLineas::lineasCompactas()
{
    QFETCH(QStringList, primeras);
    QFETCH(QStringList, despues);
    LineasCompactas lineas;
    // The spy has to exist before the first append, or that insertion would go uncounted.
    QSignalSpy insertadas(&lineas, &QAbstractItemModel::rowsInserted);
    lineas.append(vistas(primeras));
    lineas.append(vistas(despues));
    // Adding no lines must not announce an insertion: three appends, two signals.
    lineas.append({});
    QCOMPARE(insertadas.size(), 2);
    const QStringList todas = primeras + despues;
    QCOMPARE(lineas.rowCount(), todas.size());
    for (int i = 0; i < todas.size(); ++i) {
        QCOMPARE(lineas.text(i), todas[i]);
        QCOMPARE(lineas.data(lineas.index(i), Qt::DisplayRole).toString(), todas[i]);
    }
    // The row just past the last one gives an empty text instead of reading beyond the buffer.
    QCOMPARE(lineas.text(int(todas.size())), QString());
    QVERIFY(!lineas.data(lineas.index(0), Qt::DecorationRole).isValid());
    // A cleared model takes lines again from row 0, also after its buffer had turned into UTF-16.
    lineas.clear();
    QCOMPARE(lineas.rowCount(), 0);
    lineas.append(vistas({QStringLiteral("otra")}));
    QCOMPARE(lineas.text(0), QStringLiteral("otra"));
}

// Rows of the given height; the box scrolls as far as its widest line, in
// lines added at once or in several steps.
void TestCajaLineas::rowsAndWidth()
{
    CajaLineas caja;
    caja.setFont(fuenteCatalogo());
    caja.resize(200, 100);
    const QStringList cortas = {QStringLiteral("Vela"), QStringLiteral("Tiza")};
    // The widest line comes in the middle step, so the width has to grow with the second call and
    // must not shrink with the third.
    const QString larga = QString(60, QLatin1Char('x'));
    anadeLineas(caja, vistas(cortas), 14);
    anadeLineas(caja, vistas({larga}), 14);
    anadeLineas(caja, vistas(cortas), 14);
    caja.show();
    QVERIFY(QTest::qWaitForWindowExposed(&caja));
    QCOMPARE(caja.count(), 5);
    for (int row = 0; row < caja.count(); ++row)
        QCOMPARE(caja.visualRect(caja.model()->index(row, 0)).height(), 14);
    // A row is as wide as the widest line, whatever its own text: row 0, "Vela", is measured here
    // and row 2, the long line, must match it.
    const int ancho = caja.visualRect(caja.model()->index(0, 0)).width();
    QVERIFY(ancho >= QFontMetrics(caja.font()).horizontalAdvance(larga));
    QCOMPARE(caja.visualRect(caja.model()->index(2, 0)).width(), ancho);
    // The bar's range is the part of the row width that the viewport cannot show, so its end
    // brings the last pixel into view.
    QCOMPARE(caja.horizontalScrollBar()->maximum(), ancho - caja.viewport()->width());
}

// A selection from the program emits nothing; the user's does, also on a box
// whose view was attached after its row was chosen.
void TestCajaLineas::selection()
{
    CajaLineas caja;
    anadeLineas(caja, vistas({QStringLiteral("uno"), QStringLiteral("dos"), QStringLiteral("tres")}), 14);
    QSignalSpy cambios(&caja, &CajaLineas::currentRowChanged);
    QCOMPARE(caja.currentRow(), -1);
    QCOMPARE(caja.currentText(), std::nullopt);

    // Before the box is shown its view is not attached to its lines.
    eligeSinAviso(caja, 1);
    QCOMPARE(caja.currentRow(), 1);
    QCOMPARE(caja.currentText(), QStringLiteral("dos"));
    QCOMPARE(cambios.size(), 0);
    // setCurrentRow does emit, unlike eligeSinAviso, even with no view attached. The silent choice
    // that follows leaves the count at 1.
    caja.setCurrentRow(0);
    QCOMPARE(cambios.size(), 1);
    eligeSinAviso(caja, 1);

    caja.show();
    // Showing the box attaches the view, which must take over row 1 as both selected and current
    // without a further signal.
    QVERIFY(caja.selectionModel()->isRowSelected(1, {}));
    QCOMPARE(caja.currentIndex().row(), 1);
    QCOMPARE(cambios.size(), 1);
    // Emptied so that the first entry below is the click's and its argument can be read.
    cambios.clear();
    QVERIFY(QTest::qWaitForWindowExposed(&caja));
    QTest::mouseClick(caja.viewport(), Qt::LeftButton, {}, caja.visualRect(caja.model()->index(2, 0)).center());
    QCOMPARE(caja.currentRow(), 2);
    QCOMPARE(cambios.size(), 1);
    QCOMPARE(cambios.at(0).at(0).toInt(), 2);
    // One line at a time.
    QCOMPARE(caja.selectionModel()->selectedRows().size(), 1);
    // The key moves on from the clicked row, 2 to 1, so the view's current row and the box's
    // agree.
    QTest::keyClick(&caja, Qt::Key_Up);
    QCOMPARE(caja.currentRow(), 1);
    QCOMPARE(cambios.size(), 2);
}

// "c" alone would stop at "Cuerda", the first match. The two keys come without a delay and count
// as one prefix, which leads to "Cazo" whatever the case of the letters.
void TestCajaLineas::keyboardSearch()
{
    CajaLineas caja;
    anadeLineas(caja, vistas({QStringLiteral("Antorcha"), QStringLiteral("Cuerda"), QStringLiteral("Cazo")}), 14);
    caja.show();
    QVERIFY(QTest::qWaitForWindowExposed(&caja));
    caja.setFocus();
    QTest::keyClicks(&caja, QStringLiteral("ca"));
    QCOMPARE(caja.currentText(), QStringLiteral("Cazo"));
}

void TestCajaLineas::paintsAsTheStyle_data()
{
    QTest::addColumn<QFont>("font");
    QTest::addColumn<int>("lineHeight");
    // A row of -1 leaves no line chosen.
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("focus");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("catalogue, none chosen") << fuenteCatalogo() << 14 << -1 << false << true;
    QTest::newRow("catalogue, one selected") << fuenteCatalogo() << 14 << 1 << false << true;
    QTest::newRow("catalogue, selected with focus") << fuenteCatalogo() << 14 << 2 << true << true;
    QTest::newRow("catalogue, disabled") << fuenteCatalogo() << 14 << 1 << false << false;
    QTest::newRow("window font, taller lines") << fuenteVentana() << 17 << 0 << false << true;
    QTest::newRow("bold, lines lower than the font") << fuenteSans(12, true) << 11 << 1 << false << true;
}

// The box paints its lines itself, pixel for pixel as the style paints them.
void TestCajaLineas::paintsAsTheStyle()
{
    QFETCH(QFont, font);
    QFETCH(int, lineHeight);
    QFETCH(int, row);
    QFETCH(bool, focus);
    QFETCH(bool, enabled);
    CajaLineas caja;
    caja.setFont(font);
    caja.resize(240, 80);
    // The third text has Greek letters and a dash outside Latin-1, so the painting is compared
    // with a UTF-16 buffer.
    anadeLineas(caja,
                vistas({QStringLiteral("Pico de minero  -   3 kg"), QStringLiteral("Botiquín  1 min  ½ kg"),
                        QStringLiteral("Catalejo — Ωμέγα"), QStringLiteral("Reloj de arena")}),
                lineHeight);
    caja.setCurrentRow(row);
    caja.setEnabled(enabled);
    // A box alone in its window takes the focus unless it cannot.
    if (!focus)
        caja.setFocusPolicy(Qt::NoFocus);
    caja.show();
    QVERIFY(QTest::qWaitForWindowExposed(&caja));
    if (focus) {
        caja.activateWindow();
        caja.setFocus(Qt::TabFocusReason);
        // Activation and focus arrive through the event loop, hence the retries instead of a
        // single check.
        QTRY_VERIFY(caja.hasFocus());
    }
    QCOMPARE(caja.hasFocus(), focus);
    // The box's own painting is taken before the delegate is replaced. With the stock delegate in
    // place the view paints through the style, and both images must be equal. setItemDelegate does
    // not take ownership, so the box is given as parent to delete the delegate.
    const QImage propia = caja.grab().toImage();
    caja.setItemDelegate(new QStyledItemDelegate(&caja));
    QCOMPARE(caja.grab().toImage(), propia);
}

// Widgets need a QApplication, which this macro creates.
QTEST_MAIN(TestCajaLineas)
#include "tst_cajalineas.moc"
