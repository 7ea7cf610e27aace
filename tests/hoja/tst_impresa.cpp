// The printed sheet's layout, measured for a PDF writer without painting:
// the columns chosen for each list, and the pages cut between rows with the
// heading row on top of each page that goes on with a list.
#include "impresa.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPdfWriter>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <tuple>

namespace {

// A sheet made by hand, and the texts its views point into.
struct Ejemplo
{
    std::shared_ptr<QStringList> textos = std::make_shared<QStringList>();
    Hoja hoja;

    QStringView guarda(const QString &texto)
    {
        textos->append(texto);
        return textos->last();
    }
    // A family with nombres + 1 headings (the name's first) and precios price
    // columns, and listas lists of filas rows each; every other row of a list
    // has a description when descripciones.
    FamiliaHoja &familia(int columnas, int precios)
    {
        FamiliaHoja f;
        f.titulo = QStringLiteral("Familia %1").arg(hoja.familias.size() + 1);
        f.encabezados << QStringLiteral("Name");
        for (int c = 1; c < columnas; ++c)
            f.encabezados << QStringLiteral("Col%1").arg(c);
        for (int p = 0; p < precios; ++p)
            f.encabezadosPrecio << (precios == 1 ? QStringLiteral("Precio") : QStringLiteral("Lugar %1").arg(p));
        hoja.familias.append(f);
        return hoja.familias.last();
    }
    // medio(fila, columna): the text of a column between the name and the prices.
    void lista(FamiliaHoja &f, int filas, bool descripciones, const std::function<QString(int, int)> &medio,
               const QString &pagina = QString())
    {
        ListaHoja l;
        if (!pagina.isEmpty())
            l.paginas << pagina;
        for (int i = 0; i < filas; ++i) {
            FilaHoja fila;
            fila.celdas << guarda(QStringLiteral("Artículo número %1").arg(i));
            for (int c = 1; c < f.encabezados.size(); ++c)
                fila.celdas << guarda(medio(i, c));
            for (int p = 0; p < f.encabezadosPrecio.size(); ++p)
                fila.precios << QStringLiteral("%1.0000 mo").arg(1000 + i * 7 + p);
            if (descripciones && i % 2)
                fila.descripcion << guarda(QStringLiteral("Una descripción de la fila %1.").arg(i))
                                 << guarda(QStringLiteral("Su segunda línea."));
            l.filas.append(fila);
        }
        f.listas.append(l);
    }
};

QString corto(int i, int c)
{
    return QStringLiteral("%1 kg").arg(i % 7 + c);
}

std::unique_ptr<QPdfWriter> escritor(QBuffer &destino, Papel papel)
{
    auto pdf = std::make_unique<QPdfWriter>(&destino);
    pdf->setPageLayout(QPageLayout(tamanoPapel(papel), QPageLayout::Portrait, margenesHoja(), QPageLayout::Millimeter));
    pdf->setResolution(300);
    return pdf;
}

} // namespace

Q_DECLARE_METATYPE(std::shared_ptr<Ejemplo>)

class TestImpresa : public QObject
{
    Q_OBJECT

private slots:
    void pages_data();
    void pages();
    void columns_data();
    void columns();
};

void TestImpresa::pages_data()
{
    QTest::addColumn<std::shared_ptr<Ejemplo>>("ejemplo");
    QTest::addColumn<Papel>("papel");
    QTest::addColumn<int>("paginas"); // at least
    auto uno = std::make_shared<Ejemplo>();
    uno->lista(uno->familia(4, 1), 5, false, corto);
    QTest::newRow("one short list") << uno << Papel::a4 << 1;
    auto largo = std::make_shared<Ejemplo>();
    largo->lista(largo->familia(4, 1), 500, true, corto);
    QTest::newRow("a long list, A4") << largo << Papel::a4 << 8;
    QTest::newRow("a long list, Letter") << largo << Papel::carta << 8;
    // Many short lists under captions, in two families: captions fall near
    // the foot of pages.
    auto varias = std::make_shared<Ejemplo>();
    for (int f = 0; f < 2; ++f) {
        FamiliaHoja &familia = varias->familia(6, 1);
        for (int l = 0; l < 40; ++l)
            varias->lista(familia, 1 + (l * 5) % 9, l % 3 == 0, corto, QStringLiteral("Página %1").arg(l));
    }
    QTest::newRow("many lists under captions") << varias << Papel::a4 << 6;
}

void TestImpresa::pages()
{
    QFETCH(std::shared_ptr<Ejemplo>, ejemplo);
    QFETCH(Papel, papel);
    QFETCH(int, paginas);
    QBuffer destino;
    const auto pdf = escritor(destino, papel);
    const MaquetaHoja maqueta(ejemplo->hoja, *pdf);
    const QList<QList<PiezaHoja>> &hojas = maqueta.paginas();
    QVERIFY(hojas.size() >= paginas);
    QCOMPARE(maqueta.anchoPagina(), double(pdf->width()));
    QVERIFY(maqueta.altoCuerpo() < pdf->height());
    const double punto = pdf->resolution() / 72.0;

    // Every row once, in the sheet's order, under its list's heading row on
    // its page, and that under the list's caption or a reminder of it;
    // nothing below the body; a caption never closes a page.
    QList<std::tuple<int, int, int>> filas;
    for (qsizetype p = 0; p < hojas.size(); ++p) {
        const QList<PiezaHoja> &piezas = hojas[p];
        QVERIFY(!piezas.isEmpty());
        double abajo = 0;
        std::pair<int, int> cabecera(-1, -1);
        for (qsizetype i = 0; i < piezas.size(); ++i) {
            const PiezaHoja &pieza = piezas[i];
            QVERIFY(pieza.y >= abajo - 1e-6);
            abajo = pieza.y + pieza.alto;
            QVERIFY2(abajo <= maqueta.altoCuerpo() + 1e-6, qPrintable(QString::number(p)));
            switch (pieza.tipo) {
            case PiezaHoja::Tipo::familia:
            case PiezaHoja::Tipo::lista:
                QVERIFY(i + 2 < piezas.size());
                break;
            case PiezaHoja::Tipo::sigue:
                // On top of the page, over the heading row of the list.
                QCOMPARE(i, 0);
                QVERIFY(p > 0);
                QCOMPARE(piezas.value(1).tipo, PiezaHoja::Tipo::cabecera);
                QCOMPARE(std::make_pair(piezas[1].familia, piezas[1].lista),
                         std::make_pair(pieza.familia, pieza.lista));
                break;
            case PiezaHoja::Tipo::cabecera:
                // Under a caption of its list, or the reminder of one.
                QVERIFY(i > 0 && piezas[i - 1].tipo != PiezaHoja::Tipo::fila);
                QCOMPARE(piezas[i - 1].familia, pieza.familia);
                QVERIFY(i + 1 < piezas.size());
                QCOMPARE(piezas[i + 1].tipo, PiezaHoja::Tipo::fila);
                cabecera = {pieza.familia, pieza.lista};
                break;
            case PiezaHoja::Tipo::fila:
                QCOMPARE(cabecera, std::make_pair(pieza.familia, pieza.lista));
                filas.append({pieza.familia, pieza.lista, pieza.fila});
                break;
            default:
                QCOMPARE(p, 0);
            }
        }
        // The pages are full: a page ends only where the next one's first
        // row, with the captions kept with it, would not fit.
        if (p + 1 < hojas.size()) {
            const QList<PiezaHoja> &siguiente = hojas[p + 1];
            const auto fila = std::find_if(siguiente.cbegin(), siguiente.cend(),
                                           [](const PiezaHoja &x) { return x.tipo == PiezaHoja::Tipo::fila; });
            QVERIFY(fila != siguiente.cend());
            QVERIFY(abajo + fila->y + fila->alto + 12 * punto > maqueta.altoCuerpo());
        }
    }
    QList<std::tuple<int, int, int>> esperadas;
    for (int f = 0; f < ejemplo->hoja.familias.size(); ++f) {
        for (int l = 0; l < ejemplo->hoja.familias[f].listas.size(); ++l) {
            for (int i = 0; i < ejemplo->hoja.familias[f].listas[l].filas.size(); ++i)
                esperadas.append({f, l, i});
        }
    }
    QCOMPARE(filas, esperadas);
}

void TestImpresa::columns_data()
{
    QTest::addColumn<std::shared_ptr<Ejemplo>>("ejemplo");
    QTest::addColumn<bool>("menor");    // the columns between take a smaller font
    QTest::addColumn<bool>("partidas"); // some of their cells wrap, in the text's size
    const auto con = [](int columnas, int precios, const std::function<QString(int, int)> &medio) {
        auto e = std::make_shared<Ejemplo>();
        e->lista(e->familia(columnas, precios), 30, true, medio);
        return e;
    };
    QTest::newRow("short columns") << con(6, 1, corto) << false << false;
    QTest::newRow("a little too wide: a smaller font")
        << con(4, 3, [](int i, int c) { return QStringLiteral("Texto %1 de la col %2").arg(i).arg(c); }) << true
        << false;
    QTest::newRow("a long line in one cell") << con(4, 3, [](int i, int c) {
        return c == 3 && i == 4 ? QStringLiteral("Pergamino ").repeated(21) : QStringLiteral("0.2 kg");
    }) << false << true;
    QTest::newRow("a word wider than the page")
        << con(4, 1, [](int i, int c) { return c == 2 && i == 6 ? QStringLiteral("x").repeated(250) : corto(i, c); })
        << false << true;
    QTest::newRow("every column wide") << con(7, 3, [](int i, int) {
        return QStringLiteral("palabra ").repeated(4 + i % 5).trimmed();
    }) << false << true;
}

void TestImpresa::columns()
{
    QFETCH(std::shared_ptr<Ejemplo>, ejemplo);
    QFETCH(bool, menor);
    QFETCH(bool, partidas);
    QBuffer destino;
    const auto pdf = escritor(destino, Papel::a4);
    const MaquetaHoja maqueta(ejemplo->hoja, *pdf);
    const FamiliaHoja &familia = ejemplo->hoja.familias[0];
    const ColumnasHoja &columnas = maqueta.columnas(0, 0);
    const qsizetype nombres = familia.encabezados.size();
    QCOMPARE(columnas.anchos.size(), nombres + familia.encabezadosPrecio.size());
    // The table spans the page, and no further.
    QVERIFY(qAbs(columnas.ancho() - maqueta.anchoPagina()) < 1e-6);
    QCOMPARE(columnas.puntosEntre < 9, menor);
    QVERIFY(columnas.puntosEntre >= 7);

    // Names and prices on one line; the wide cells wrap in their columns,
    // and their rows grow.
    const QFontMetricsF medida(maqueta.letra(PiezaHoja::Tipo::fila), pdf.get());
    const quint32 medios = (1u << nombres) - 2;
    QList<PiezaHoja> filas;
    for (const QList<PiezaHoja> &piezas : maqueta.paginas()) {
        for (const PiezaHoja &pieza : piezas) {
            if (pieza.tipo == PiezaHoja::Tipo::cabecera)
                QCOMPARE(pieza.partidas, 0u);
            if (pieza.tipo == PiezaHoja::Tipo::fila)
                filas.append(pieza);
        }
    }
    QCOMPARE(filas.size(), familia.listas[0].filas.size());
    double sencilla = 0; // a row of single lines without a description
    bool alguna = false;
    for (const PiezaHoja &pieza : std::as_const(filas)) {
        const FilaHoja &fila = familia.listas[0].filas[pieza.fila];
        QVERIFY(medida.horizontalAdvance(fila.celdas[0].toString()) < columnas.anchos[0]);
        for (qsizetype p = 0; p < fila.precios.size(); ++p)
            QVERIFY(medida.horizontalAdvance(fila.precios[p]) < columnas.anchos[nombres + p]);
        QCOMPARE(pieza.partidas & ~medios, 0u);
        alguna = alguna || pieza.partidas != 0;
        if (!pieza.partidas && fila.descripcion.isEmpty())
            sencilla = pieza.alto;
    }
    QCOMPARE(alguna, partidas);
    for (const PiezaHoja &pieza : std::as_const(filas)) {
        if (sencilla > 0 && pieza.partidas && familia.listas[0].filas[pieza.fila].descripcion.isEmpty())
            QVERIFY(pieza.alto > sencilla + medida.height() / 2);
    }
}

QTEST_MAIN(TestImpresa)
#include "tst_impresa.moc"
