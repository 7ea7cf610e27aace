// The printed sheet's layout, measured without painting: the columns chosen
// for each family, the pages cut between rows with the heading row on top of
// each page that goes on with a list and with captions kept with their rows,
// and the same pages for the preview's printer as for the PDF writer.
#include "impresa.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPrinter>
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

std::unique_ptr<QPdfWriter> escritor(QBuffer &destino, Papel papel, int resolucion = 300)
{
    auto pdf = std::make_unique<QPdfWriter>(&destino);
    pdf->setPageLayout(QPageLayout(tamanoPapel(papel), QPageLayout::Portrait, margenesHoja(), QPageLayout::Millimeter));
    pdf->setResolution(resolucion);
    return pdf;
}

// The rows a caption keeps with it: two, or the three of a list of three.
qsizetype juntas(const ListaHoja &lista)
{
    return lista.filas.size() == 3 ? 3 : std::min<qsizetype>(lista.filas.size(), 2);
}

// The rows of the list (familia, lista) on a page.
qsizetype filasEn(const QList<PiezaHoja> &piezas, int familia, int lista)
{
    return std::count_if(piezas.cbegin(), piezas.cend(), [&](const PiezaHoja &p) {
        return p.tipo == PiezaHoja::Tipo::fila && p.familia == familia && p.lista == lista;
    });
}

// Checks what every layout keeps: every row once, in the sheet's order,
// under its list's heading row on its page, and that under the list's
// caption or a reminder of it; nothing below the body; a caption with its
// first rows; no list's last row alone on a page where the page before can
// spare one; full pages; headings that name their family on top of a page.
void compruebaPaginas(const Hoja &hoja, const MaquetaHoja &maqueta)
{
    const QList<QList<PiezaHoja>> &hojas = maqueta.paginas();
    QList<std::tuple<int, int, int>> filas;
    for (int p = 0; p < hojas.size(); ++p) {
        const QList<PiezaHoja> &piezas = hojas[p];
        QVERIFY(!piezas.isEmpty());
        QCOMPARE(maqueta.pie(p), QStringLiteral("%1 de %2").arg(p + 1).arg(hojas.size()));
        double abajo = 0;
        std::pair<int, int> cabecera(-1, -1);
        for (qsizetype i = 0; i < piezas.size(); ++i) {
            const PiezaHoja &pieza = piezas[i];
            QVERIFY(pieza.y >= abajo - 1e-6);
            abajo = pieza.y + pieza.alto;
            QVERIFY2(abajo <= maqueta.altoCuerpo() + 1e-6, qPrintable(QString::number(p)));
            const FamiliaHoja *familia = pieza.familia >= 0 ? &hoja.familias[pieza.familia] : nullptr;
            const QString rotulo = maqueta.rotulo(p, i);
            switch (pieza.tipo) {
            case PiezaHoja::Tipo::familia:
                QCOMPARE(rotulo, familia->titulo);
                // A family without lists stands alone.
                if (familia->listas.isEmpty())
                    break;
                QVERIFY(i + 2 < piezas.size());
                QCOMPARE(piezas[i + 1].tipo == PiezaHoja::Tipo::nota, !familia->nota.isEmpty());
                QVERIFY(filasEn(piezas, pieza.familia, 0) >= juntas(familia->listas[0]));
                break;
            case PiezaHoja::Tipo::nota:
                QCOMPARE(rotulo, familia->nota);
                QVERIFY(i > 0 && piezas[i - 1].tipo == PiezaHoja::Tipo::familia);
                break;
            case PiezaHoja::Tipo::lista: {
                QVERIFY(i + 2 < piezas.size());
                const QString titulo = tituloLista(familia->listas[pieza.lista]);
                // On top of a page it names its family.
                QCOMPARE(rotulo, i == 0 ? familia->titulo + QStringLiteral(" › ") + titulo : titulo);
                QVERIFY(filasEn(piezas, pieza.familia, pieza.lista) >= juntas(familia->listas[pieza.lista]));
                break;
            }
            case PiezaHoja::Tipo::sigue: {
                // On top of the page, over the heading row of the list.
                QCOMPARE(i, 0);
                QVERIFY(p > 0);
                QCOMPARE(piezas.value(1).tipo, PiezaHoja::Tipo::cabecera);
                QCOMPARE(std::make_pair(piezas[1].familia, piezas[1].lista),
                         std::make_pair(pieza.familia, pieza.lista));
                QVERIFY(rotulo.startsWith(familia->titulo));
                QVERIFY(rotulo.endsWith(QStringLiteral(" (continuación)")));
                // Not the list's last row alone, if the page before has
                // three or more of the list to spare one.
                const ListaHoja &lista = familia->listas[pieza.lista];
                if (filasEn(piezas, pieza.familia, pieza.lista) == 1 && piezas[2].fila == lista.filas.size() - 1)
                    QVERIFY(filasEn(hojas[p - 1], pieza.familia, pieza.lista) <= 2);
                break;
            }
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
            case PiezaHoja::Tipo::aviso:
                QCOMPARE(rotulo, hoja.aviso);
                QCOMPARE(p, 0);
                break;
            default:
                QCOMPARE(p, 0);
            }
        }
        // The pages are full: a page ends only where the next one's first
        // row, with the captions and the rows kept with it, would not fit.
        if (p + 1 < hojas.size()) {
            const QList<PiezaHoja> &siguiente = hojas[p + 1];
            const auto fila = std::find_if(siguiente.cbegin(), siguiente.cend(),
                                           [](const PiezaHoja &x) { return x.tipo == PiezaHoja::Tipo::fila; });
            if (fila == siguiente.cend()) {
                // A family without lists, which did not fit.
                QCOMPARE(siguiente.first().tipo, PiezaHoja::Tipo::familia);
                QVERIFY(abajo + siguiente.first().alto + 12 > maqueta.altoCuerpo());
                continue;
            }
            const ListaHoja &lista = hoja.familias[fila->familia].listas[fila->lista];
            qsizetype conElla = 1;
            if (siguiente.first().tipo != PiezaHoja::Tipo::sigue)
                conElla = juntas(lista);
            else if (fila->fila == lista.filas.size() - 2)
                conElla = 2;
            const PiezaHoja &ultima = *(fila + conElla - 1);
            QVERIFY(abajo + ultima.y + ultima.alto + 12 > maqueta.altoCuerpo());
        }
    }
    QList<std::tuple<int, int, int>> esperadas;
    for (int f = 0; f < hoja.familias.size(); ++f) {
        for (int l = 0; l < hoja.familias[f].listas.size(); ++l) {
            for (int i = 0; i < hoja.familias[f].listas[l].filas.size(); ++i)
                esperadas.append({f, l, i});
        }
    }
    QCOMPARE(filas, esperadas);
}

} // namespace

Q_DECLARE_METATYPE(std::shared_ptr<Ejemplo>)

class TestImpresa : public QObject
{
    Q_OBJECT

private slots:
    void pages_data();
    void pages();
    void captionsKeepTheirRows();
    void samePagesOnEveryDevice_data();
    void samePagesOnEveryDevice();
    void columns_data();
    void columns();
    void sheetNote();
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
    // the foot of pages, and lists start on top of pages.
    auto varias = std::make_shared<Ejemplo>();
    for (int f = 0; f < 2; ++f) {
        FamiliaHoja &familia = varias->familia(6, 1);
        for (int l = 0; l < 40; ++l)
            varias->lista(familia, 1 + (l * 5) % 9, l % 3 == 0, corto, QStringLiteral("Página %1").arg(l));
    }
    QTest::newRow("many lists under captions") << varias << Papel::a4 << 6;
    // Families without articles and families with a note, between others.
    auto notas = std::make_shared<Ejemplo>();
    for (int f = 0; f < 12; ++f) {
        FamiliaHoja &familia = notas->familia(5, f % 3 == 2 ? 3 : 1);
        if (f % 4 == 1) {
            familia.titulo += QStringLiteral(": ningún artículo");
            continue;
        }
        if (f % 3 != 2)
            familia.nota = QStringLiteral("El mismo precio en la granja, el pueblo y la ciudad");
        for (int l = 0; l < 1 + f % 3; ++l)
            notas->lista(familia, 4 + (f * 7 + l * 11) % 23, f % 2 == 0, corto, QStringLiteral("Lista %1").arg(l));
    }
    QTest::newRow("empty families and notes") << notas << Papel::carta << 3;
    auto nada = std::make_shared<Ejemplo>();
    nada->hoja.titulo = QStringLiteral("Precios de La Tienda Vacía");
    nada->hoja.carpeta = QStringLiteral("En el pueblo");
    nada->hoja.aviso = QStringLiteral("Esta tienda no vende nada");
    QTest::newRow("nothing to list") << nada << Papel::a4 << 1;
}

void TestImpresa::pages()
{
    QFETCH(std::shared_ptr<Ejemplo>, ejemplo);
    QFETCH(Papel, papel);
    QFETCH(int, paginas);
    QBuffer destino;
    const auto pdf = escritor(destino, papel);
    const MaquetaHoja maqueta(ejemplo->hoja, *pdf);
    QVERIFY(maqueta.paginas().size() >= paginas);
    // The page's body in points, above its foot.
    const QRectF area = pdf->pageLayout().paintRect(QPageLayout::Point);
    QCOMPARE(maqueta.anchoPagina(), area.width());
    QVERIFY(maqueta.altoCuerpo() < area.height() - 12);
    QVERIFY(maqueta.altoCuerpo() > area.height() - 36);
    compruebaPaginas(ejemplo->hoja, maqueta);
}

// A caption at a page's foot takes its rows to the next page rather than
// keep one, and a list's last row goes to the next page with the one before
// it rather than alone.
void TestImpresa::captionsKeepTheirRows()
{
    QBuffer destino;
    const auto pdf = escritor(destino, Papel::a4);
    // How many rows the first page holds under the family's caption.
    Ejemplo largo;
    largo.lista(largo.familia(4, 1), 200, false, corto);
    const qsizetype cuantas = filasEn(MaquetaHoja(largo.hoja, *pdf).paginas().first(), 0, 0);
    QVERIFY(cuantas > 20);

    // One row more than that: the page keeps one less, for the last to have
    // company.
    Ejemplo justa;
    justa.lista(justa.familia(4, 1), int(cuantas) + 1, false, corto);
    const MaquetaHoja corte(justa.hoja, *pdf);
    QCOMPARE(corte.paginas().size(), 2);
    QCOMPARE(filasEn(corte.paginas()[0], 0, 0), cuantas - 1);
    QCOMPARE(filasEn(corte.paginas()[1], 0, 0), 2);
    compruebaPaginas(justa.hoja, corte);

    // A first list that fills the page more and more: the second list's
    // caption falls at the foot with room for one row, then for none.
    bool unaCabia = false;
    for (int segunda : {2, 3, 7}) {
        for (qsizetype primera = cuantas - 8; primera <= cuantas; ++primera) {
            Ejemplo e;
            FamiliaHoja &familia = e.familia(4, 1);
            e.lista(familia, int(primera), false, corto, QStringLiteral("Primera"));
            e.lista(familia, segunda, false, corto, QStringLiteral("Segunda"));
            const MaquetaHoja maqueta(e.hoja, *pdf);
            compruebaPaginas(e.hoja, maqueta);
            if (QTest::currentTestFailed())
                return;
            // Where the second list went to the next page with room left for
            // its caption, heading row and a row, the rule moved it.
            const QList<QList<PiezaHoja>> &paginas = maqueta.paginas();
            if (paginas.size() == 2 && paginas[1].first().tipo == PiezaHoja::Tipo::lista) {
                const PiezaHoja &fin = paginas[0].last();
                const double una = paginas[1][0].alto + paginas[1][1].alto + paginas[1][2].alto;
                unaCabia = unaCabia || fin.y + fin.alto + 8 + una <= maqueta.altoCuerpo();
            }
        }
    }
    QVERIFY(unaCabia);
}

void TestImpresa::samePagesOnEveryDevice_data()
{
    QTest::addColumn<QString>("dispositivo");
    QTest::addColumn<Papel>("papel");
    QTest::newRow("the preview's printer, A4") << QStringLiteral("impresora") << Papel::a4;
    QTest::newRow("the preview's printer, Letter") << QStringLiteral("impresora") << Papel::carta;
    QTest::newRow("a printer at the screen's resolution") << QStringLiteral("pantalla") << Papel::a4;
    QTest::newRow("a PDF at 72 dpi") << QStringLiteral("72") << Papel::a4;
    QTest::newRow("a PDF at 1200 dpi") << QStringLiteral("1200") << Papel::carta;
}

// The preview lays the sheet out on its QPrinter, ferivo-precios on a
// QPdfWriter at 300 dpi: their pages are the same, piece by piece.
void TestImpresa::samePagesOnEveryDevice()
{
    QFETCH(QString, dispositivo);
    QFETCH(Papel, papel);
    // Lists long and short, descriptions, wrapped and shrunk columns.
    Ejemplo e;
    FamiliaHoja &larga = e.familia(4, 3);
    e.lista(larga, 700, true, [](int i, int c) {
        return c == 3 ? QStringLiteral("Pergamino ").repeated(1 + i % 9) : QStringLiteral("%1.%2 kg").arg(i).arg(c);
    });
    FamiliaHoja &varias = e.familia(6, 1);
    for (int l = 0; l < 30; ++l)
        e.lista(varias, 1 + (l * 7) % 17, l % 2 == 0, corto, QStringLiteral("Página %1").arg(l));

    QBuffer destino;
    const auto pdf = escritor(destino, papel);
    const MaquetaHoja referencia(e.hoja, *pdf);
    std::unique_ptr<QPagedPaintDevice> otro;
    if (dispositivo == QStringLiteral("impresora") || dispositivo == QStringLiteral("pantalla")) {
        auto impresora = std::make_unique<QPrinter>(
            dispositivo == QStringLiteral("impresora") ? QPrinter::HighResolution : QPrinter::ScreenResolution);
        impresora->setOutputFormat(QPrinter::PdfFormat);
        impresora->setPageLayout(
            QPageLayout(tamanoPapel(papel), QPageLayout::Portrait, margenesHoja(), QPageLayout::Millimeter));
        QVERIFY(impresora->resolution() != pdf->resolution());
        otro = std::move(impresora);
    } else {
        QBuffer *otroDestino = new QBuffer(this);
        otro = escritor(*otroDestino, papel, dispositivo.toInt());
    }
    const MaquetaHoja maqueta(e.hoja, *otro);
    QVERIFY(referencia.paginas().size() > 10);
    QCOMPARE(maqueta.paginas().size(), referencia.paginas().size());
    for (qsizetype p = 0; p < referencia.paginas().size(); ++p) {
        const QList<PiezaHoja> &esperadas = referencia.paginas()[p];
        const QList<PiezaHoja> &piezas = maqueta.paginas()[p];
        QCOMPARE(piezas.size(), esperadas.size());
        for (qsizetype i = 0; i < piezas.size(); ++i) {
            QCOMPARE(std::make_tuple(piezas[i].tipo, piezas[i].familia, piezas[i].lista, piezas[i].fila),
                     std::make_tuple(esperadas[i].tipo, esperadas[i].familia, esperadas[i].lista, esperadas[i].fila));
            QCOMPARE(piezas[i].y, esperadas[i].y);
            QCOMPARE(piezas[i].partidas, esperadas[i].partidas);
        }
    }
    for (int f = 0; f < e.hoja.familias.size(); ++f)
        QCOMPARE(maqueta.columnas(f).anchos, referencia.columnas(f).anchos);
}

void TestImpresa::columns_data()
{
    QTest::addColumn<std::shared_ptr<Ejemplo>>("ejemplo");
    QTest::addColumn<bool>("menor");    // the columns between take a smaller font
    QTest::addColumn<bool>("partidas"); // some of their cells wrap, in the text's size
    const auto con = [](int columnas, int precios, const std::function<QString(int, int)> &medio, int listas = 1) {
        auto e = std::make_shared<Ejemplo>();
        FamiliaHoja &familia = e->familia(columnas, precios);
        for (int l = 0; l < listas; ++l) {
            // Each list's cells wider than the one before's.
            e->lista(
                familia, 30, true, [&medio, l](int i, int c) { return medio(i, c).repeated(l + 1); },
                listas > 1 ? QStringLiteral("Lista %1").arg(l) : QString());
        }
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
    QTest::newRow("three lists, one set of widths") << con(5, 1, corto, 3) << false << false;
    QTest::newRow("three lists at three places") << con(4, 3, corto, 3) << false << false;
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
    const ColumnasHoja &columnas = maqueta.columnas(0);
    const qsizetype nombres = familia.encabezados.size();
    QCOMPARE(columnas.anchos.size(), nombres + familia.encabezadosPrecio.size());
    // The table spans the page, and no further.
    QVERIFY(qAbs(columnas.ancho() - maqueta.anchoPagina()) < 1e-6);
    QCOMPARE(columnas.puntosEntre < 9, menor);
    QVERIFY(columnas.puntosEntre >= 7);

    // Names and prices on one line, the prices of the three places an em
    // and more apart; the wide cells wrap in their columns, and their rows
    // grow.
    const QFont letra = MaquetaHoja::letra(PiezaHoja::Tipo::fila);
    const QFont letraEntre = [&] {
        QFont f = letra;
        f.setPixelSize(qRound(columnas.puntosEntre * unidadesPorPunto));
        return f;
    }();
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
    qsizetype todas = 0;
    for (const ListaHoja &lista : familia.listas)
        todas += lista.filas.size();
    QCOMPARE(filas.size(), todas);
    double sencilla = 0; // a row of single lines without a description
    bool alguna = false;
    for (const PiezaHoja &pieza : std::as_const(filas)) {
        const FilaHoja &fila = familia.listas[pieza.lista].filas[pieza.fila];
        QVERIFY(anchoEnPuntos(letra, fila.celdas[0].toString()) < columnas.anchos[0]);
        for (qsizetype p = 0; p < fila.precios.size(); ++p) {
            const double hueco = columnas.anchos[nombres + p] - anchoEnPuntos(letra, fila.precios[p]);
            QVERIFY(hueco > 0);
            if (fila.precios.size() > 1)
                QVERIFY2(hueco >= 15, qPrintable(QString::number(hueco)));
        }
        // A cell that does not wrap fits its column: the family's widest.
        for (qsizetype c = 1; c < nombres; ++c) {
            if (!(pieza.partidas & (1u << c)))
                QVERIFY(anchoEnPuntos(letraEntre, fila.celdas[c].toString()) <= columnas.anchos[c] - 6 + 1e-6);
        }
        QCOMPARE(pieza.partidas & ~medios, 0u);
        alguna = alguna || pieza.partidas != 0;
        if (!pieza.partidas && fila.descripcion.isEmpty())
            sencilla = pieza.alto;
    }
    QCOMPARE(alguna, partidas);
    for (const PiezaHoja &pieza : std::as_const(filas)) {
        if (sencilla > 0 && pieza.partidas && familia.listas[pieza.lista].filas[pieza.fila].descripcion.isEmpty())
            QVERIFY(pieza.alto > sencilla + QFontMetricsF(letra).height() / unidadesPorPunto / 2);
    }
}

// The sheet's note stands under the line under its title, in the notes' font,
// where a page begins.
void TestImpresa::sheetNote()
{
    Ejemplo ejemplo;
    ejemplo.hoja.titulo = QStringLiteral("Precios de La Tienda Vacía");
    ejemplo.hoja.carpeta = QStringLiteral("En el pueblo");
    ejemplo.hoja.aviso = QStringLiteral("Esta tienda no vende nada");
    QBuffer destino;
    const auto pdf = escritor(destino, Papel::a4);
    const MaquetaHoja maqueta(ejemplo.hoja, *pdf);
    QCOMPARE(maqueta.paginas().size(), 1);
    const QList<PiezaHoja> &piezas = maqueta.paginas().first();
    QCOMPARE(piezas.size(), 3);
    QCOMPARE(piezas[2].tipo, PiezaHoja::Tipo::aviso);
    QCOMPARE(maqueta.rotulo(0, 2), ejemplo.hoja.aviso);
    QVERIFY(piezas[2].y >= piezas[1].y + piezas[1].alto);
    QCOMPARE(MaquetaHoja::letra(PiezaHoja::Tipo::aviso), MaquetaHoja::letra(PiezaHoja::Tipo::nota));
}

QTEST_MAIN(TestImpresa)
#include "tst_impresa.moc"
