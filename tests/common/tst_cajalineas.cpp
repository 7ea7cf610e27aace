// The list box of many lines: its compact lines and what it keeps of a list
// box, driven offscreen.
#include "aspecto.h"
#include "cajalineas.h"
#include "controles.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

class TestCajaLineas : public QObject
{
    Q_OBJECT
private slots:
    void lineasCompactas_data();
    void lineasCompactas();
    void rowsAndWidth();
    void selection();
    void keyboardSearch();
};

namespace {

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
    QTest::newRow("utf-16 from the start") << QStringList{QStringLiteral("1 €"), QStringLiteral("á")}
                                           << QStringList{QStringLiteral("b")};
    // Lines that Latin-1 cannot hold turn the whole buffer into UTF-16.
    QTest::newRow("utf-16 later") << QStringList{QStringLiteral("Daga"), QStringLiteral("Éter")}
                                  << QStringList{QStringLiteral("“Ojo”"), QStringLiteral("z")};
}

void TestCajaLineas::lineasCompactas()
{
    QFETCH(QStringList, primeras);
    QFETCH(QStringList, despues);
    LineasCompactas lineas;
    QSignalSpy insertadas(&lineas, &QAbstractItemModel::rowsInserted);
    lineas.append(vistas(primeras));
    lineas.append(vistas(despues));
    lineas.append({});
    QCOMPARE(insertadas.size(), 2);
    const QStringList todas = primeras + despues;
    QCOMPARE(lineas.rowCount(), todas.size());
    for (int i = 0; i < todas.size(); ++i) {
        QCOMPARE(lineas.text(i), todas[i]);
        QCOMPARE(lineas.data(lineas.index(i), Qt::DisplayRole).toString(), todas[i]);
    }
    QCOMPARE(lineas.text(int(todas.size())), QString());
    QVERIFY(!lineas.data(lineas.index(0), Qt::DecorationRole).isValid());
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
    const QString larga = QString(60, QLatin1Char('x'));
    anadeLineas(caja, vistas(cortas), 14);
    anadeLineas(caja, vistas({larga}), 14);
    anadeLineas(caja, vistas(cortas), 14);
    caja.show();
    QVERIFY(QTest::qWaitForWindowExposed(&caja));
    QCOMPARE(caja.count(), 5);
    for (int row = 0; row < caja.count(); ++row)
        QCOMPARE(caja.visualRect(caja.model()->index(row, 0)).height(), 14);
    const int ancho = caja.visualRect(caja.model()->index(0, 0)).width();
    QVERIFY(ancho >= QFontMetrics(caja.font()).horizontalAdvance(larga));
    QCOMPARE(caja.visualRect(caja.model()->index(2, 0)).width(), ancho);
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
    caja.setCurrentRow(0);
    QCOMPARE(cambios.size(), 1);
    eligeSinAviso(caja, 1);

    caja.show();
    QVERIFY(caja.selectionModel()->isRowSelected(1, {}));
    QCOMPARE(caja.currentIndex().row(), 1);
    QCOMPARE(cambios.size(), 1);
    cambios.clear();
    QVERIFY(QTest::qWaitForWindowExposed(&caja));
    QTest::mouseClick(caja.viewport(), Qt::LeftButton, {}, caja.visualRect(caja.model()->index(2, 0)).center());
    QCOMPARE(caja.currentRow(), 2);
    QCOMPARE(cambios.size(), 1);
    QCOMPARE(cambios.at(0).at(0).toInt(), 2);
    // One line at a time.
    QCOMPARE(caja.selectionModel()->selectedRows().size(), 1);
    QTest::keyClick(&caja, Qt::Key_Up);
    QCOMPARE(caja.currentRow(), 1);
    QCOMPARE(cambios.size(), 2);
}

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

QTEST_MAIN(TestCajaLineas)
#include "tst_cajalineas.moc"
