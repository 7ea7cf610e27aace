// ferivo-precios run as users run it, through QProcess, on the sample
// catalogue and on the small one of muestra.h. The PDF is read back with
// poppler's tools and qpdf, the HTML parsed, the Markdown's tables counted.
#include "../hoja/muestra.h"
#include "../support/usuario.h"
#include "cargadores.h"
#include "hojatienda.h"
#include "preciolinea.h"
#include "secciones.h"
#include "texto.h"

#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>

#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>

#include <unistd.h>

namespace {

// What one run of the program left. ejecuta fills it after a normal exit and otherwise hands it
// back as it is made here.
struct Salida
{
    // Exit codes run from 0 to 255, so -1 matches no status a test expects: a crash, a time-out or
    // a program that did not start fails the first comparison instead of passing for a result.
    int estado = -1;
    // Kept as bytes, because the tests decode it as UTF-8 themselves or compare its beginning
    // directly. error is decoded with the locale's encoding instead.
    QByteArray salida;
    QString error;
};

// hijo, when given, runs in the child before the program starts (a limit
// set there holds for the program); salidaEstandar is where its standard
// output goes instead of the result's salida.
Salida ejecuta(const QStringList &argumentos, const QString &carpeta = QString(),
               const std::function<void()> &hijo = {}, const QString &salidaEstandar = QString())
{
    // A local object, so a program still running after the time-out below is killed when the
    // function returns.
    QProcess proceso;
    if (!carpeta.isEmpty())
        proceso.setWorkingDirectory(carpeta);
    // The function runs between fork and exec. What it sets, such as the file size limit of
    // writeFails, reaches the program and leaves the test's own process as it was.
    if (hijo)
        proceso.setChildProcessModifier(hijo);
    // With the output sent to a file, nothing is left to read from the pipe, and the result's
    // salida stays empty.
    if (!salidaEstandar.isEmpty())
        proceso.setStandardOutputFile(salidaEstandar);
    // The program sets its platform itself: no display is needed.
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    // Taken out of a copy, so the test's own environment does not change. If they stayed, a
    // platform or display inherited from the test run could hide a program that fails to choose
    // its platform.
    entorno.remove(QStringLiteral("QT_QPA_PLATFORM"));
    entorno.remove(QStringLiteral("DISPLAY"));
    entorno.remove(QStringLiteral("WAYLAND_DISPLAY"));
    proceso.setProcessEnvironment(entorno);
    // The arguments go as a list, with no shell between: spaces, line breaks and accents reach the
    // program as the test wrote them. FERIVO_PRECIOS must expand to a string literal, since
    // QStringLiteral takes nothing else.
    proceso.start(QStringLiteral(FERIVO_PRECIOS), argumentos);
    Salida s;
    // waitForFinished is also false when the program could not be started. exitStatus comes second
    // because it means something only once the process has ended; an end by a signal is not a
    // NormalExit.
    if (!proceso.waitForFinished(60000) || proceso.exitStatus() != QProcess::NormalExit)
        return s;
    s.estado = proceso.exitCode();
    s.salida = proceso.readAllStandardOutput();
    s.error = QString::fromLocal8Bit(proceso.readAllStandardError());
    return s;
}

// A tool's standard output; empty when it fails.
QString herramienta(const QString &programa, const QStringList &argumentos)
{
    QProcess proceso;
    proceso.start(programa, argumentos);
    // A tool that is not installed ends here too, since a process that did not start cannot
    // finish. The caller gets an empty text, and its searches for sizes, words or lines then find
    // nothing.
    if (!proceso.waitForFinished(60000) || proceso.exitCode() != 0)
        return {};
    return QString::fromUtf8(proceso.readAllStandardOutput());
}

// A PDF's words as poppler places them, in points from each page's top left.
struct PalabraPdf
{
    // Counted from 0, while the numbers printed at the pages' feet start at 1.
    int pagina = 0;
    QRectF caja;
    QString texto;
};

// One PDF as palabras reads it. The two fields named pagina differ: here it is a size, in
// PalabraPdf an index.
struct PalabrasPdf
{
    // The size of the last page read. fueraDelMargen measures the words of every page against it,
    // so it counts on a document with one page size throughout.
    QSizeF pagina;
    QList<PalabraPdf> palabras;
};

// Reads the page and word elements with one expression in the order they stand in the tool's
// output. A page's element comes before its words, so a running counter is enough to tell which
// page a word is on.
PalabrasPdf palabras(const QString &pdf)
{
    // The last "-" sends the result to standard output, which is where herramienta reads it.
    const QString cajas = herramienta(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    PalabrasPdf leidas;
    int pagina = -1;
    // Two alternatives share the numbering of the groups: 1 and 2 belong to a page, 3 to 7 to a
    // word. A word's text is taken up to the next "<" with its entities as written, so an
    // ampersand would still read "&amp;".
    const QRegularExpression pieza(
        QStringLiteral("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\"|<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" "
                       "xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)<"));
    for (const QRegularExpressionMatch &m : pieza.globalMatch(cajas)) {
        // Group 1 is empty when the word alternative matched, so its length tells the two apart.
        // The first page takes the counter from -1 to 0.
        if (m.capturedLength(1) > 0) {
            leidas.pagina = QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
            ++pagina;
            continue;
        }
        leidas.palabras.append({pagina,
                                QRectF(QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()),
                                       QPointF(m.captured(5).toDouble(), m.captured(6).toDouble())),
                                m.captured(7)});
    }
    return leidas;
}

// The words of a PDF that stand outside its pages' margins (15 mm, 12 mm at
// the foot, less half a point): what the sheet would cut at a page's edge.
QStringList fueraDelMargen(const QString &pdf)
{
    const PalabrasPdf leidas = palabras(pdf);
    // 72 points to the inch and 25.4 mm to the inch make 2.835 points per mm: 15 mm are 42.52
    // points and 12 mm are 34.02.
    const double mm = 72 / 25.4;
    const double ancho = leidas.pagina.width();
    const double alto = leidas.pagina.height();
    QStringList fuera;
    for (const PalabraPdf &p : leidas.palabras) {
        // On A4, 595.28 by 841.89 points, a word may reach from 42.02 to 553.26 across and from
        // 42.02 to 808.37 down. The half point leaves room for rounding and for glyph boxes that
        // touch the margin.
        if (p.caja.left() < 15 * mm - 0.5 || p.caja.top() < 15 * mm - 0.5 || p.caja.right() > ancho - 15 * mm + 0.5
            || p.caja.bottom() > alto - 12 * mm + 0.5)
            fuera << p.texto;
    }
    if (ancho == 0)
        fuera << QStringLiteral("(no pages)");
    return fuera;
}

// The sample's folder, taken from the environment of the test run. Its last part has to be
// "catalogo", because markdownOfTheSample expects that name as the sheet's default subtitle.
QString catalogo()
{
    return qEnvironmentVariable("FERIVO_CATALOGUE");
}

// A file that is missing and one that is empty give the same result, so a test that cares compares
// the contents with known bytes or asks that they are not empty.
QByteArray lee(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What the window would list of a catalogue folder: per list, its caption and
// its lines' names (up to the column or field where the name ends) and the
// price texts that the window shows for them at the place.
struct Esperado
{
    // The list's caption as the sheet's headings show it: the tab's name, or the names of its
    // pages joined by " › ".
    QString lista;
    QString nombre;
    QString precio;
};

// Builds the expected rows from the program's own loaders and price texts, so the tests follow the
// catalogue they are given rather than fixed lists. The order is part of the result: families as
// in the tabs, then their lists, then lines as loaded.
QList<Esperado> esperado(const QString &carpeta, Lugar lugar)
{
    QList<Esperado> filas;
    for (Familia familia : familiasEnPestanas) {
        ListaArticulos lista;
        // lista receives the articles and r.lineas the lines shown for them. articulosDeLineas
        // matches the two up, which is why the same index i serves for a line and its article
        // further down.
        const ResultadoCarga r = cargaFichero(familia, QDir(carpeta).filePath(nombreFichero(familia)), lista);
        const QList<const TArticulo *> articulos = articulosDeLineas(familia, lista, r.lineas);
        // The lines of all of a family's lists are loaded together. Going over them once per list
        // groups the rows by list and keeps their loaded order inside it.
        for (int caja = 0; caja < numeroCajas(familia); ++caja) {
            const QStringList paginas = paginasCaja(familia, caja);
            const QString titulo = paginas.isEmpty() ? pestanaFamilia(familia) : paginas.join(QStringLiteral(" › "));
            for (qsizetype i = 0; i < r.lineas.size(); ++i) {
                if (r.lineas.caja(i) != caja)
                    continue;
                const QString texto = r.lineas.linea(i);
                const QStringView linea = texto;
                // Two line layouts. Fields end at a "|": a line that starts "Honda  |1 as.|" gives
                // "Honda". Accessories and transports have fixed columns, the name taking the
                // first 19 or 25 characters. The search for "|" starts at 1, so one in first place
                // does not cut the name to nothing.
                const bool campos = familia != Familia::accesorios && familia != Familia::transportes;
                const QString nombre =
                    (campos ? linea.left(linea.indexOf(u'|', 1)) : linea.left(familia == Familia::accesorios ? 19 : 25))
                        .trimmed()
                        .toString();
                filas.append({titulo, nombre, textoPrecioArticulo(articulos[i], familia, lugar)});
            }
        }
    }
    return filas;
}

// The cells of a Markdown row, escapes undone.
QStringList celdas(const QString &fila)
{
    // A cell is stored when its closing "|" is met, and the scan starts at 1 to skip the opening
    // one. The row "| Filo \| a | 2 |" gives the two cells "Filo | a" and "2".
    QStringList c;
    QString celda;
    for (qsizetype i = 1; i < fila.size(); ++i) {
        // The character after a backslash is taken as text, so an escaped "|" does not end the
        // cell. A backslash with nothing after it falls through and is kept.
        if (fila[i] == u'\\' && i + 1 < fila.size())
            celda.append(fila[++i]);
        else if (fila[i] == u'|') {
            c << celda.trimmed();
            celda.clear();
        } else
            celda.append(fila[i]);
    }
    return c;
}

// A Markdown sheet's article rows as "list: name price…"; fails the test on a
// row with more or fewer cells than its heading row.
QStringList filasMarkdown(const QString &md, int precios)
{
    // Walks the lines with two pieces of state: lista, the latest heading, and columnas, the width
    // of the table being read, with -1 outside a table.
    QStringList filas;
    QString lista;
    qsizetype columnas = -1;
    const QStringList lineas = md.split(u'\n');
    for (qsizetype i = 0; i < lineas.size(); ++i) {
        const QString &l = lineas[i];
        // Both levels are needed, as "### " does not begin with "## ". The title's single "#"
        // matches neither, so it is not taken for a list. "## Accesorios" leaves "Accesorios".
        if (l.startsWith(QStringLiteral("## ")) || l.startsWith(QStringLiteral("### ")))
            lista = l.mid(l.indexOf(u' ') + 1);
        if (!l.startsWith(u'|')) {
            // A line that does not start with "|" closes the table, so the next row found is read
            // as a heading row again, with its own number of columns.
            columnas = -1;
            continue;
        }
        const QStringList c = celdas(l);
        // The first row of a table fixes its width and yields no article. The extra step of i
        // passes over the row of dashes, which would otherwise be counted as an article.
        if (columnas < 0) {
            columnas = c.size();
            ++i; // the delimiter row
            continue;
        }
        if (c.size() != columnas) {
            // The rows gathered so far are dropped with the warning. An empty list then fails the
            // caller's comparison, which expects a known list or number of rows.
            qWarning("row with %lld cells under %lld headings: %s", c.size(), columnas, qPrintable(l));
            return {};
        }
        // A description follows the name in its cell, after "<br>".
        filas << lista + QStringLiteral(": ") + c[0].section(QStringLiteral(" <br>"), 0, 0) + u' '
                     + c.mid(c.size() - precios).join(u' ');
    }
    return filas;
}

} // namespace

// Each test function runs once per row of its _data function, where it has one, and init comes
// before every such run. The tests therefore share nothing but the sample catalogue, which they
// read without writing in it.
class TestPrecios : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void markdownOfTheSample_data();
    void markdownOfTheSample();
    void pdf_data();
    void pdf();
    void pdfRepeatsHeadings();
    void html();
    void fixtureInEveryFormat_data();
    void fixtureInEveryFormat();
    void emptyFamilyAndNote_data();
    void emptyFamilyAndNote();
    void errors_data();
    void errors();
    void findings();
    void findingsWarning_data();
    void findingsWarning();
    void subtitle_data();
    void subtitle();
    void outputThroughLinks_data();
    void outputThroughLinks();
    void writeFails_data();
    void writeFails();
    void unreadableFile();
    void helpAndVersion();
    void shops_data();
    void shops();
    void shopThatSellsNothing();
    void shopErrors_data();
    void shopErrors();

private:
    // The folder of the current run. Replacing it deletes the previous one with whatever the
    // program and the test wrote there.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Gives a path inside that folder whether or not anything is there; the tests use it for files
    // to write and for files to look for. It needs init to have run.
    QString ruta(const QString &nombre) const { return m_dir->filePath(nombre); }
};

void TestPrecios::init()
{
    // The new folder is made before the assignment removes the old one, so two runs in a row
    // cannot get the same path.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestPrecios::markdownOfTheSample_data()
{
    QTest::addColumn<QString>("lugar");
    QTest::addColumn<Lugar>("precio");
    QTest::newRow("farm") << QStringLiteral("granja") << Lugar::granja;
    QTest::newRow("village") << QStringLiteral("pueblo") << Lugar::pueblo;
    // The empty text means that the option is left out altogether, which is how the default place
    // is tested.
    QTest::newRow("city, by default") << QString() << Lugar::ciudad;
}

// Compares the whole sheet with the model's rows in one go, so a missing, added, misplaced or
// wrongly priced article shows as the first difference between two lists.
void TestPrecios::markdownOfTheSample()
{
    QFETCH(QString, lugar);
    QFETCH(Lugar, precio);
    QStringList argumentos;
    if (!lugar.isEmpty())
        argumentos << QStringLiteral("--lugar") << lugar;
    // Markdown on standard output, from the current folder.
    const Salida s = ejecuta(argumentos, catalogo());
    QCOMPARE(s.estado, 0);
    // An empty error output also says that the sample gives no warning: findings prints one for
    // the fixture although that run ends with 0 as well.
    QCOMPARE(s.error, QString());
    const QString md = QString::fromUtf8(s.salida);
    QVERIFY(md.startsWith(QStringLiteral("# Precios en ")));
    // No folder was named on the command line, so the name has to come from resolving the current
    // folder.
    QVERIFY(md.contains(QStringLiteral("\n\ncatalogo\n\n")));
    QStringList filas;
    for (const Esperado &e : esperado(catalogo(), precio))
        filas << e.lista + QStringLiteral(": ") + e.nombre + u' ' + e.precio;
    // Without this, two empty lists would agree: filasMarkdown returns one for a malformed table,
    // and esperado does if nothing could be loaded.
    QVERIFY(filas.size() > 100);
    QCOMPARE(filasMarkdown(md, 1), filas);
}

void TestPrecios::pdf_data()
{
    QTest::addColumn<QStringList>("argumentos");
    // The paper in points of 1/72 inch: A4 is 210 by 297 mm, and 210 / 25.4 * 72 gives 595.28;
    // Letter is 8.5 by 11 inches, 612 by 792.
    QTest::addColumn<QSizeF>("puntos");
    QTest::addColumn<int>("precios");
    QTest::newRow("village, A4") << QStringList{QStringLiteral("--lugar"), QStringLiteral("pueblo")}
                                 << QSizeF(595.28, 841.89) << 1;
    QTest::newRow("three places, Letter") << QStringList{QStringLiteral("--lugar"), QStringLiteral("todos"),
                                                         QStringLiteral("--papel"), QStringLiteral("carta")}
                                          << QSizeF(612, 792) << 3;
}

// Checks one PDF in several ways: its page size and fonts, its soundness, its margins, the order
// of its articles, its page heads and feet, and the places of its columns. The later checks use
// the page count and the text obtained earlier, so their order matters.
void TestPrecios::pdf()
{
    QFETCH(QStringList, argumentos);
    QFETCH(QSizeF, puntos);
    QFETCH(int, precios);
    const QString pdf = ruta(QStringLiteral("hoja.pdf"));
    const Salida s = ejecuta(argumentos << QStringLiteral("-o") << pdf << catalogo());
    QCOMPARE(s.estado, 0);
    QCOMPARE(s.error, QString());
    QVERIFY(s.salida.isEmpty());

    const QString info = herramienta(QStringLiteral("pdfinfo"), {pdf});
    const QRegularExpressionMatch tamano =
        QRegularExpression(QStringLiteral("Page size: +([0-9.]+) x ([0-9.]+) pts")).match(info);
    QVERIFY2(tamano.hasMatch(), qPrintable(info));
    // One point of slack, since a paper size may be rounded on its way into the file.
    QVERIFY(qAbs(tamano.captured(1).toDouble() - puntos.width()) <= 1);
    QVERIFY(qAbs(tamano.captured(2).toDouble() - puntos.height()) <= 1);
    // If the line is not found, captured(1) is empty and toInt gives 0, which the next check
    // refuses.
    const int paginas = QRegularExpression(QStringLiteral("Pages: +(\\d+)")).match(info).captured(1).toInt();
    // With a single page, the checks on how a list goes on over the page would have nothing to
    // look at.
    QVERIFY(paginas > 1);

    // Every font embedded, and the Liberation faces.
    const QStringList fuentes = herramienta(QStringLiteral("pdffonts"), {pdf}).split(u'\n', Qt::SkipEmptyParts).mid(2);
    // mid(2) has dropped the tool's two heading lines. An empty list has to fail here, because the
    // loop below would pass without looking at a font.
    QVERIFY(!fuentes.isEmpty());
    for (const QString &f : fuentes) {
        QVERIFY2(f.startsWith(QStringLiteral("Liberation")), qPrintable(f));
        // The column that says whether a font is embedded is counted from the end: after it come
        // the subset and Unicode columns and the two numbers of the object. Counting from the
        // start would not do, as a font type such as "CID TrueType" has a space in it.
        QCOMPARE(f.split(u' ', Qt::SkipEmptyParts).value(f.split(u' ', Qt::SkipEmptyParts).size() - 5),
                 QStringLiteral("yes"));
    }
    // Run directly instead of through herramienta, because the verdict is the exit code: qpdf
    // gives 0 when it finds neither errors nor warnings.
    QProcess qpdf;
    qpdf.start(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf});
    QVERIFY(qpdf.waitForFinished(60000));
    QCOMPARE(qpdf.exitCode(), 0);
    QCOMPARE(fueraDelMargen(pdf), QStringList());

    // Each article's name and price on one line, once, in its list's order.
    const QString texto =
        herramienta(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    const QStringList lineas = texto.split(u'\n');
    qsizetype desde = 0;
    // The expression below ties the price to the end of its line. With three places the last
    // column is the city's, so the city's prices are expected there; with one place it is the
    // village's.
    for (const Esperado &e : esperado(catalogo(), precios == 3 ? Lugar::ciudad : Lugar::pueblo)) {
        // Names and prices are escaped, since the dot in "0.0200 mo" would otherwise match any
        // character. The name must open the line and the price close it, with the other columns
        // between them.
        const qsizetype l = lineas.indexOf(
            QRegularExpression(QStringLiteral("^\\s*%1\\s.*\\s%2$")
                                   .arg(QRegularExpression::escape(e.nombre), QRegularExpression::escape(e.precio))),
            desde);
        QVERIFY2(l >= 0, qPrintable(e.lista + u' ' + e.nombre + u' ' + e.precio));
        // The next search starts after the line just found. That enforces the order, and two
        // articles with the same name and price need a line each.
        desde = l + 1;
    }
    // The pages are numbered "2 de 6"; each after the first starts by
    // naming its family: "Armas › Contundentes", "Armaduras (continuación)".
    const QStringList pies = texto.split(u'\f', Qt::SkipEmptyParts);
    // pdftotext ends a page with a form feed, so the parts of the split are the pages. A page
    // without text would still hold its number, and losing one would show here.
    QCOMPARE(pies.size(), paginas);
    QStringList familias;
    for (Familia f : familiasEnPestanas)
        familias << QRegularExpression::escape(pestanaFamilia(f));
    // The heading must fill the page's first line: a family's name, perhaps its list after " › ",
    // perhaps the note that it continues, then the line break. A table row at the top of a page
    // does not match.
    const QRegularExpression cabeza(
        QStringLiteral("^(%1)( › [^\n]+)?( \\(continuación\\))?\n").arg(familias.join(u'|')));
    for (int p = 0; p < paginas; ++p) {
        QVERIFY2(pies[p].trimmed().endsWith(QStringLiteral("%1 de %2").arg(p + 1).arg(paginas)), qPrintable(pies[p]));
        // The first page is left out, since it begins with the sheet's title.
        if (p > 0)
            QVERIFY2(cabeza.match(pies[p].trimmed()).hasMatch(), qPrintable(pies[p].left(200)));
    }
    // One set of column widths per family: a heading of one family only
    // stands at the same place over each of its lists.
    const PalabrasPdf leidas = palabras(pdf);
    for (const QString &encabezado : {QStringLiteral("Codes"), QStringLiteral("Forma"), QStringLiteral("Prep."),
                                      QStringLiteral("AF"), QStringLiteral("Fumble")}) {
        QList<double> lugares;
        for (const PalabraPdf &p : leidas.palabras) {
            if (p.texto == encabezado)
                lugares << p.caja.left();
        }
        // More than five are asked for so that there are several tables to compare. It also
        // guarantees a list that is not empty, which reading through the two iterators below
        // requires.
        QVERIFY2(lugares.size() > 5, qPrintable(encabezado));
        const auto [menor, mayor] = std::minmax_element(lugares.cbegin(), lugares.cend());
        QVERIFY2(*mayor - *menor < 0.01, qPrintable(encabezado));
    }
    // The prices of the three places an em and more apart: the gap from a
    // price's "mo" to the next price on its line.
    std::map<std::pair<int, qint64>, QList<PalabraPdf>> renglones;
    // Words with the same top edge on the same page form a printed line. The edge is turned into
    // whole hundredths of a point, 123.456 becoming 12346, so that it can serve as an exact key.
    for (const PalabraPdf &p : leidas.palabras)
        renglones[{p.pagina, qRound64(p.caja.top() * 100)}].append(p);
    // Stands for "no gap found yet"; a real gap is far smaller than this.
    double hueco = 1e9;
    for (auto &[donde, renglon] : renglones) {
        // Neighbours in the list have to be neighbours on paper for the gaps to mean anything, and
        // the order in which the words were read does not promise that.
        std::sort(renglon.begin(), renglon.end(),
                  [](const PalabraPdf &a, const PalabraPdf &b) { return a.caja.left() < b.caja.left(); });
        for (qsizetype i = 0; i + 1 < renglon.size(); ++i) {
            // In "0.0200 mo 0.0300 mo" the gap runs from the end of the first "mo" to the start of
            // "0.0300". The dot is what marks the next word as a price.
            if (renglon[i].texto == QStringLiteral("mo") && renglon[i + 1].texto.contains(u'.'))
                hueco = std::min(hueco, renglon[i + 1].caja.left() - renglon[i].caja.right());
        }
    }
    // Tests both ways: with three places some pair of prices must have been found, and with a
    // single price column none may have been.
    QCOMPARE(hueco < 1e9, precios == 3);
    if (precios == 3)
        QVERIFY2(hueco >= 15, qPrintable(QString::number(hueco)));
    // The columns have to stand in the order farm, village, city, and the torch's different city
    // price shows that the values were not swapped.
    if (precios == 3) {
        QVERIFY(texto.contains(
            QRegularExpression(QStringLiteral("Name +Time +Weight +Description +Granja +Pueblo +Ciudad"))));
        QVERIFY(texto.contains(QRegularExpression(QStringLiteral("Antorcha .* 0.0200 mo +0.0200 mo +0.0300 mo"))));
    }
}

void TestPrecios::pdfRepeatsHeadings()
{
    // One list of 150 accessories runs over pages: its heading row starts each.
    QStringList lineas;
    // An accessory takes two lines in the file: the shown text, its name padded to the 19
    // characters at which esperado also cuts, and the prices for the three places.
    for (int i = 0; i < 150; ++i)
        lineas << muestra::columna(QStringLiteral("Artículo %1").arg(i), 19) + QStringLiteral("1 h   1 kg")
               << QStringLiteral("1|2|3|");
    QFile f(ruta(QStringLiteral("cosas.eng")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(muestra::bytes(lineas));
    // Closed before the program runs, so that the buffered bytes are on disk when it reads them.
    f.close();
    const QString pdf = ruta(QStringLiteral("largo.pdf"));
    QCOMPARE(
        ejecuta({QStringLiteral("--familias"), QStringLiteral("accesorios"), QStringLiteral("-o"), pdf, m_dir->path()})
            .estado,
        0);
    const QStringList paginas =
        herramienta(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")})
            .split(u'\f', Qt::SkipEmptyParts);
    // Three pages give one in the middle, where the list neither begins nor ends.
    QVERIFY(paginas.size() >= 3);
    // MultilineOption lets ^ and $ match at each line, so the heading row is found anywhere on the
    // page and must be alone on its line.
    const QRegularExpression cabecera(QStringLiteral("^\\s*Name +Time +Weight +Description +Precio$"),
                                      QRegularExpression::MultilineOption);
    // On each page the heading row is counted once. The reminder is compared with i > 0, so it has
    // to be missing on the first page just as it has to be present on the others.
    for (qsizetype i = 0; i < paginas.size(); ++i) {
        QCOMPARE(paginas[i].count(cabecera), 1);
        // Under a reminder of the list it goes on with.
        QCOMPARE(paginas[i].trimmed().startsWith(QStringLiteral("Accesorios (continuación)\n")), i > 0);
    }
}

// Reads the sheet as a stream of XML events, so HTML that is not well-formed XML fails. On the way
// it gathers the article rows and makes sure that the page loads nothing from outside itself.
void TestPrecios::html()
{
    const QString html = ruta(QStringLiteral("hoja.html"));
    QCOMPARE(ejecuta({QStringLiteral("-o"), html, catalogo()}).estado, 0);
    const QByteArray bytes = lee(html);
    // Bytes that are not valid UTF-8 are decoded to a replacement character, which does not encode
    // back to the same bytes.
    QVERIFY(QString::fromUtf8(bytes).toUtf8() == bytes);
    QXmlStreamReader xml(bytes);
    QString lista;
    QString texto;
    QStringList fila;
    QStringList filas;
    int tablas = 0;
    int cabeceras = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            // With these attributes barred, and the elements barred below, the page can be sent or
            // printed as a single file with no others beside it.
            for (const QXmlStreamAttribute &a : xml.attributes())
                QVERIFY(a.name() != u"src" && a.name() != u"href");
            QVERIFY(xml.name() != u"link" && xml.name() != u"script" && xml.name() != u"img");
            // The comparison adds 1 or 0. Tables and table heads are counted apart so that they
            // can be matched after the loop.
            tablas += xml.name() == u"table";
            cabeceras += xml.name() == u"thead";
            if (xml.name() == u"tr") {
                // A row with a class attribute carries a description instead of an article. The
                // marker put in first place lets the end of the row recognise it and leave it out.
                fila.clear();
                if (xml.attributes().hasAttribute(QStringLiteral("class")))
                    fila << QStringLiteral("descripción");
            }
            // Cleared at every start tag, so texto holds what was read since the latest one. A
            // heading or cell with an element inside it would therefore give only the text after
            // that element's start.
            texto.clear();
        } else if (xml.isCharacters()) {
            texto += xml.text();
        } else if (xml.isEndElement()) {
            if (xml.name() == u"h2" || xml.name() == u"h3")
                lista = texto;
            if (xml.name() == u"td")
                fila << texto;
            // The style sheet could fetch a font, an image or another sheet too, so it is searched
            // for both ways of doing so.
            if (xml.name() == u"style")
                QVERIFY(!texto.contains(QStringLiteral("url(")) && !texto.contains(QStringLiteral("@import")));
            // Only td cells are gathered, so a heading row leaves fila empty and is skipped here.
            // The first cell is the name and the last one the price.
            if (xml.name() == u"tr" && !fila.isEmpty() && fila[0] != QStringLiteral("descripción"))
                filas << lista + QStringLiteral(": ") + fila.first() + u' ' + fila.last();
        }
    }
    // The loop also stops at a parse error, as atEnd is then true. Without this check a page
    // broken half way would be judged on its first half.
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QCOMPARE(tablas, cabeceras);
    // 30 tables in all: a list left out, or one split in two, changes the sum.
    QCOMPARE(tablas, 1 + 6 + 1 + 21 + 1); // every list of the sample has lines
    QStringList esperadas;
    // Lugar::ciudad because the run gave no --lugar, and the city is the default.
    for (const Esperado &e : esperado(catalogo(), Lugar::ciudad))
        esperadas << e.lista + QStringLiteral(": ") + e.nombre + u' ' + e.precio;
    QCOMPARE(filas, esperadas);
}

void TestPrecios::fixtureInEveryFormat_data()
{
    QTest::addColumn<QString>("fichero");
    QTest::newRow("pdf") << QStringLiteral("hoja.pdf");
    // The capitals are part of the test: the extension has to choose the format whatever its case.
    QTest::newRow("html") << QStringLiteral("hoja.HTML");
    QTest::newRow("markdown") << QStringLiteral("hoja.md");
}

void TestPrecios::fixtureInEveryFormat()
{
    QFETCH(QString, fichero);
    QVERIFY(muestra::escribe(m_dir->path()));
    const QString salida = ruta(fichero);
    const Salida s =
        ejecuta({QStringLiteral("--lugar"), QStringLiteral("todos"), QStringLiteral("-o"), salida, m_dir->path()});
    QCOMPARE(s.estado, 0);
    // All three formats are brought to plain text so that the same searches serve for each. The
    // PDF goes through pdftotext and the other two are read as UTF-8.
    QString texto =
        fichero.endsWith(QStringLiteral(".pdf"))
            ? herramienta(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), salida, QStringLiteral("-")})
            : QString::fromUtf8(lee(salida));
    // The rows are counted first because filasMarkdown needs the backslashes to tell an escaped
    // "|" from the end of a cell. They are removed afterwards so that the texts below can be found
    // as the catalogue has them.
    if (fichero.endsWith(QStringLiteral(".md"))) {
        QCOMPARE(filasMarkdown(texto, 3).size(), 12);
        texto.remove(u'\\');
    }
    // The HTML writes an ampersand as an entity; undone here, the same expected text fits the
    // three formats.
    texto.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    // Accents, the '|' in a description, the line of 255, the three places.
    for (const QString &t :
         {QStringLiteral("Precios en la granja, el pueblo y la ciudad"), QStringLiteral("Cuerda de cáñamo"),
          QStringLiteral("Árnica"), QStringLiteral("Calma | despeja."), QStringLiteral("Una dosis al día."),
          QStringLiteral("Quince metros | trenzada"), QStringLiteral("Veneno › Muscular"), QStringLiteral("0.0313 mo"),
          QStringLiteral("0.0400 mo"), QStringLiteral("0.0500 mo")})
        QVERIFY2(texto.contains(t), qPrintable(t));
    // The fixture has this weapon twice, and both entries have to appear: equal names are not
    // merged.
    QCOMPARE(texto.count(QStringLiteral("Espada corta")), 2);
    QCOMPARE(texto.count(QStringLiteral("125.0000 mo")), 2);
    QVERIFY(!texto.contains(QStringLiteral("Sable")));
    QVERIFY(!texto.contains(QStringLiteral("999.0000 mo")));
    // The description is the part of the long accessory line from position 44 on.
    const QString largo = muestra::accesorioLargo().mid(44).trimmed();
    if (fichero.endsWith(QStringLiteral(".pdf"))) {
        // Wrapped in its cell, but all there.
        QString junto = texto;
        // The wrapping breaks the description at places the test does not know, so the comparison
        // is made with no white space on either side.
        junto.remove(QRegularExpression(QStringLiteral("\\s")));
        junto.remove(QStringLiteral("0.0313mo0.0400mo0.0500mo")); // its row's prices, beside its first line
        QString buscado = largo;
        QVERIFY(junto.contains(buscado.remove(u' ')));
        QCOMPARE(fueraDelMargen(salida), QStringList());
    } else {
        QVERIFY(texto.contains(largo));
    }
}

void TestPrecios::emptyFamilyAndNote_data()
{
    // The same three files serve as rows, so a format added there is tested here too.
    fixtureInEveryFormat_data();
}

// A family asked for whose file has no article says so; one with a single
// price says, under the three places, that it holds in each.
void TestPrecios::emptyFamilyAndNote()
{
    QFETCH(QString, fichero);
    QVERIFY(muestra::escribe(m_dir->path()));
    // Emptied, not removed: a missing file of a family that is asked for stops the sheet, as the
    // errors test shows, while an empty one has to give a sheet that says so.
    QFile vacio(ruta(QStringLiteral("transpor.eng")));
    QVERIFY(vacio.open(QIODevice::WriteOnly | QIODevice::Truncate));
    vacio.close();
    const QString salida = ruta(fichero);
    QCOMPARE(ejecuta({QStringLiteral("--lugar"), QStringLiteral("todos"), QStringLiteral("--familias"),
                      QStringLiteral("armas,transportes"), QStringLiteral("-o"), salida, m_dir->path()})
                 .estado,
             0);
    QString texto =
        fichero.endsWith(QStringLiteral(".pdf"))
            ? herramienta(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), salida, QStringLiteral("-")})
            : QString::fromUtf8(lee(salida));
    // The words alone, whatever marks the format puts around them.
    texto.replace(QRegularExpression(QStringLiteral("<[^>]*>|[#*\\\\]")), QStringLiteral(" "));
    // After tags and Markdown marks have become spaces, this leaves single spaces between words,
    // and one expected sentence fits all the formats whatever their line breaks.
    texto = texto.simplified();
    QVERIFY2(texto.contains(QStringLiteral("Armas El mismo precio en la granja, el pueblo y la ciudad Filo")),
             qPrintable(texto.left(300)));
    QVERIFY(texto.contains(QStringLiteral("Transportes: ningún artículo")));
    QVERIFY(!texto.contains(QStringLiteral("Mula")));
    // Once only: the note belongs to the weapons, and the empty family must not get one of its
    // own.
    QCOMPARE(texto.count(QStringLiteral("El mismo precio")), 1);
}

// In the arguments and messages "@" stands for the test folder with its final slash, which is not
// known yet when the rows are made. An empty message marks a row that has to succeed and write
// nuevo.md.
void TestPrecios::errors_data()
{
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<QList<Familia>>("faltan");
    QTest::addColumn<QString>("mensaje");
    const QString o = QStringLiteral("-o");
    const QString viejo = QStringLiteral("@viejo");
    QTest::newRow("unknown option") << QStringList{QStringLiteral("--color")} << QList<Familia>{}
                                    << QStringLiteral("opción desconocida «--color» (véase «ferivo-precios --help»)");
    QTest::newRow("unknown place") << QStringList{QStringLiteral("--lugar"), QStringLiteral("aldea")}
                                   << QList<Familia>{}
                                   << QStringLiteral("el lugar «aldea» no existe; vale granja, pueblo, ciudad o todos");
    QTest::newRow("unknown family") << QStringList{QStringLiteral("--familias"), QStringLiteral("armas,pociones")}
                                    << QList<Familia>{}
                                    << QStringLiteral("la familia «pociones» no existe; valen accesorios, armas, "
                                                      "armaduras, hierbas y transportes, separadas por comas");
    QTest::newRow("unknown paper") << QStringList{QStringLiteral("--papel"), QStringLiteral("a5")} << QList<Familia>{}
                                   << QStringLiteral("el papel «a5» no existe; vale a4 o carta");
    QTest::newRow("missing value") << QStringList{QStringLiteral("--lugar")} << QList<Familia>{}
                                   << QStringLiteral(
                                          "falta el valor de la opción «--lugar» (véase «ferivo-precios --help»)");
    // The name is judged before the catalogue is read: no folder is given here, and the complaint
    // is about the extension.
    QTest::newRow("other extension") << QStringList{o, viejo + QStringLiteral(".txt")} << QList<Familia>{}
                                     << QStringLiteral("no se sabe en qué formato escribir «@viejo.txt»; el nombre "
                                                       "termina en .pdf, .html o .md");
    QTest::newRow("no extension") << QStringList{o, QStringLiteral("hoja")} << QList<Familia>{}
                                  << QStringLiteral("no se sabe en qué formato escribir «hoja»; el nombre termina en "
                                                    ".pdf, .html o .md");
    QTest::newRow("two folders") << QStringList{QStringLiteral("@"), QStringLiteral("@sub.md")} << QList<Familia>{}
                                 << QStringLiteral("sobra el argumento «@sub.md»: se lee una sola carpeta");
    QTest::newRow("no such folder") << QStringList{QStringLiteral("no-existe")} << QList<Familia>{}
                                    << QStringLiteral("no existe la carpeta «no-existe»");
    QTest::newRow("a file for the folder") << QStringList{QStringLiteral("@armas.eng")} << QList<Familia>{}
                                           << QStringLiteral("«@armas.eng» es un fichero, no una carpeta");
    // One row for several tolerances: capitals, an accent put where the word has none, and spaces
    // round the commas of the list.
    QTest::newRow("values without case or accents") << QStringList{QStringLiteral("--lugar"),
                                                                   QStringLiteral("Púeblo"),
                                                                   QStringLiteral("--papel"),
                                                                   QStringLiteral("A4"),
                                                                   QStringLiteral("--familias"),
                                                                   QStringLiteral("Armas, HIERBAS,Tránsportes"),
                                                                   o,
                                                                   QStringLiteral("@nuevo.md"),
                                                                   QStringLiteral("@")}
                                                    << QList<Familia>{} << QString();
    // The output already exists, so this also shows that the catalogue is found wanting before the
    // old sheet is touched.
    QTest::newRow("missing file, old output kept")
        << QStringList{o, viejo + QStringLiteral(".pdf"), QStringLiteral("@")} << QList<Familia>{Familia::plantas}
        << QStringLiteral("«@plantas.eng»: no se encuentra el fichero; no se escribe la hoja");
    QTest::newRow("a missing file of a family not asked for")
        << QStringList{QStringLiteral("--familias"), QStringLiteral("armas"), o, QStringLiteral("@nuevo.md"),
                       QStringLiteral("@")}
        << QList<Familia>{Familia::plantas} << QString();
    QTest::newRow("output in no folder") << QStringList{o, QStringLiteral("@no-existe/hoja.md"), QStringLiteral("@")}
                                         << QList<Familia>{}
                                         << QStringLiteral("no se puede escribir «@no-existe/hoja.md»: no existe la "
                                                           "carpeta «@no-existe»");
    QTest::newRow("output is a folder") << QStringList{o, QStringLiteral("@sub.md"), QStringLiteral("@")}
                                        << QList<Familia>{}
                                        << QStringLiteral("no se puede escribir «@sub.md»: es una carpeta");
}

// Each row is held to three things: the exit status with its exact message, the old file's
// contents, and the full list of names left in the folder.
void TestPrecios::errors()
{
    QFETCH(QStringList, argumentos);
    QFETCH(QList<Familia>, faltan);
    QFETCH(QString, mensaje);
    QVERIFY(muestra::escribe(m_dir->path(), faltan));
    // A folder whose name ends in .md passes the check of the extension, so the run gets as far as
    // finding out that it is a folder.
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("sub.md")));
    const QString viejo = ruta(QStringLiteral("viejo.pdf"));
    QFile f(viejo);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("lo de antes");
    f.close();
    const QString dir = m_dir->path() + u'/';
    // "@sub.md" becomes the path of sub.md in the test folder, and "@" alone becomes the folder
    // with a slash at the end. The message gets the same treatment, since it quotes the argument
    // as it was given.
    for (QString &a : argumentos)
        a.replace(u'@', dir);
    mensaje.replace(u'@', dir);
    const Salida s = ejecuta(argumentos);
    if (mensaje.isEmpty()) {
        QCOMPARE(s.estado, 0);
        QVERIFY(!lee(ruta(QStringLiteral("nuevo.md"))).isEmpty());
    } else {
        // 2 is the status for a sheet that could not be made. It differs from the 1 that findings
        // expects when --estricto turns down a catalogue that could be read.
        QCOMPARE(s.estado, 2);
        QCOMPARE(s.error, QStringLiteral("ferivo-precios: ") + mensaje + u'\n');
        QVERIFY(s.salida.isEmpty());
    }
    // Outside the branches on purpose: the rows that succeed write another file, so this one must
    // be intact after them too.
    QCOMPARE(lee(viejo), QByteArray("lo de antes"));
    // Nothing else is left in the folder: no half file beside the old one.
    QStringList esperados = {QStringLiteral("sub.md"), QStringLiteral("viejo.pdf")};
    if (mensaje.isEmpty())
        esperados << QStringLiteral("nuevo.md");
    for (const auto &[familia, lineas] : muestra::ficheros()) {
        if (!faltan.contains(familia))
            esperados << nombreFichero(familia);
    }
    // Put in the order in which entryList returns the names, as the two lists are compared
    // position by position.
    esperados.sort();
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name), esperados);
}

void TestPrecios::findings()
{
    // The fixture repeats a weapon's name and has a category that names no
    // list: findings that do not stop the sheet unless asked.
    QVERIFY(muestra::escribe(m_dir->path()));
    const QString salida = ruta(QStringLiteral("hoja.md"));
    QFile f(salida);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("lo de antes");
    f.close();
    // The output file exists beforehand, so the refusal can be checked by its old contents and not
    // merely by the absence of a new file.
    Salida s = ejecuta({QStringLiteral("--estricto"), QStringLiteral("-o"), salida, m_dir->path()});
    QCOMPARE(s.estado, 1);
    QVERIFY2(QRegularExpression(QStringLiteral("^ferivo-precios: el catálogo tiene \\d+ avisos \\(ferivo-comprobar "
                                               "los explica\\); con --estricto no se escribe la hoja\n$"))
                 .match(s.error)
                 .hasMatch(),
             qPrintable(s.error));
    QCOMPARE(lee(salida), QByteArray("lo de antes"));

    // The same command without --estricto: the findings become a warning on the error output, the
    // status is 0 and the old file is replaced.
    s = ejecuta({QStringLiteral("-o"), salida, m_dir->path()});
    QCOMPARE(s.estado, 0);
    QCOMPARE(s.error,
             QStringLiteral("ferivo-precios: aviso: el catálogo tiene 2 avisos; ferivo-comprobar los explica\n"));
    QVERIFY(lee(salida).startsWith("# Precios en la ciudad\n"));

    // The sample has none: --estricto makes its sheet.
    QCOMPARE(ejecuta({QStringLiteral("--estricto"), catalogo()}).estado, 0);
}

void TestPrecios::findingsWarning_data()
{
    QTest::addColumn<QStringList>("argumentos");
    // Cutting the fixture's weapons short takes findings away: 8 lines keep both and 6 keep one.
    // That covers the plural and the singular of the message. The numbers are even because a
    // weapon takes two lines.
    QTest::addColumn<qsizetype>("armas"); // the fixture's weapon lines kept
    QTest::addColumn<QString>("aviso");
    const QString armas = QStringLiteral("--familias=armas");
    QTest::newRow("both findings") << QStringList{armas} << qsizetype(8)
                                   << QStringLiteral("el catálogo tiene 2 avisos; ferivo-comprobar los explica");
    QTest::newRow("one finding") << QStringList{armas} << qsizetype(6)
                                 << QStringLiteral("el catálogo tiene 1 aviso; ferivo-comprobar los explica");
    // The weapons keep both findings here, but their family is left out of the sheet, so no
    // warning may appear.
    QTest::newRow("only in a family not asked for")
        << QStringList{QStringLiteral("--familias=accesorios,hierbas,armaduras,transportes")} << qsizetype(8)
        << QString();
}

void TestPrecios::findingsWarning()
{
    QFETCH(QStringList, argumentos);
    QFETCH(qsizetype, armas);
    QFETCH(QString, aviso);
    QVERIFY(muestra::escribe(m_dir->path()));
    QFile f(ruta(nombreFichero(Familia::armas)));
    // Opening for writing empties the file that escribe made, so only the lines written here
    // remain.
    QVERIFY(f.open(QIODevice::WriteOnly));
    QVERIFY(f.write(muestra::bytes(muestra::armas().first(armas))) > 0);
    f.close();
    const Salida s = ejecuta(argumentos << m_dir->path());
    QCOMPARE(s.estado, 0);
    QCOMPARE(s.error, aviso.isEmpty() ? QString() : QStringLiteral("ferivo-precios: aviso: ") + aviso + u'\n');
    QVERIFY(s.salida.startsWith("# Precios en la ciudad\n"));
}

void TestPrecios::subtitle_data()
{
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<QString>("subtitulo"); // empty: none
    QTest::newRow("the folder's name by default") << QStringList{} << QStringLiteral("mercado");
    QTest::newRow("given") << QStringList{QStringLiteral("--titulo"), QStringLiteral("Feria de Ulm, día 3")}
                           << QStringLiteral("Feria de Ulm, día 3");
    // Runs of spaces, tabs and line breaks become one space each, and those at the ends go. A line
    // break left in would split the heading's line.
    QTest::newRow("on one line") << QStringList{QStringLiteral("--titulo=  Feria\n\tde\r\nUlm ")}
                                 << QStringLiteral("Feria de Ulm");
    // An option given with an empty value differs from one left out: the first removes the
    // subtitle, the second falls back on the folder's name.
    QTest::newRow("empty: none") << QStringList{QStringLiteral("--titulo=")} << QString();
}

void TestPrecios::subtitle()
{
    QFETCH(QStringList, argumentos);
    QFETCH(QString, subtitulo);
    // A folder with a fixed name, because the temporary folder's own name is different on each run
    // and the first row expects the name as subtitle.
    const QString carpeta = ruta(QStringLiteral("mercado"));
    QVERIFY(QDir().mkdir(carpeta));
    QVERIFY(muestra::escribe(carpeta));
    const QString cabeza = QStringLiteral("# Precios en la ciudad\n\n");
    // The list is copied because both runs add to it; appending to argumentos itself would carry
    // the first folder over into the second command.
    const Salida md = ejecuta(QStringList(argumentos) << carpeta);
    QCOMPARE(md.estado, 0);
    // The first list's heading is included so that an empty subtitle leaves no blank paragraph
    // behind.
    QVERIFY2(QString::fromUtf8(md.salida).startsWith(
                 cabeza + (subtitulo.isEmpty() ? QString() : subtitulo + QStringLiteral("\n\n"))
                 + QStringLiteral("## Accesorios\n")),
             md.salida.left(200).constData());

    // On paper, the line under the title.
    const QString pdf = ruta(QStringLiteral("hoja.pdf"));
    QCOMPARE(ejecuta(QStringList(argumentos) << QStringLiteral("-o") << pdf << carpeta).estado, 0);
    const QStringList lineas =
        herramienta(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")})
            .split(u'\n', Qt::SkipEmptyParts);
    // Guards the two indexes used next, in case the tool gave no text.
    QVERIFY(lineas.size() > 2);
    QCOMPARE(lineas[0].trimmed(), QStringLiteral("Precios en la ciudad"));
    QCOMPARE(lineas[1].trimmed(), subtitulo.isEmpty() ? QStringLiteral("Accesorios") : subtitulo);
}

void TestPrecios::outputThroughLinks_data()
{
    QTest::addColumn<QString>("salida");
    // As in errors_data, "@" stands for the test folder. The names end in a known extension, so
    // the refusal comes from what the name leads to.
    QTest::addColumn<QString>("mensaje"); // empty: written, into viejo.md
    QTest::newRow("a device") << QStringLiteral("lleno.pdf")
                              << QStringLiteral("no se puede escribir «@lleno.pdf»: es un dispositivo");
    QTest::newRow("a link to a device")
        << QStringLiteral("a-lleno.pdf")
        << QStringLiteral("no se puede escribir «@a-lleno.pdf»: es un enlace a «@lleno.pdf», que es un dispositivo");
    QTest::newRow("a FIFO") << QStringLiteral("tubo.md")
                            << QStringLiteral("no se puede escribir «@tubo.md»: es una tubería con nombre (FIFO)");
    QTest::newRow("a link to a FIFO") << QStringLiteral("a-tubo.md")
                                      << QStringLiteral("no se puede escribir «@a-tubo.md»: es un enlace a "
                                                        "«@tubo.md», que es una tubería con nombre (FIFO)");
    QTest::newRow("a socket") << QStringLiteral("enchufe.html")
                              << QStringLiteral("no se puede escribir «@enchufe.html»: es un socket");
    QTest::newRow("a link to a folder")
        << QStringLiteral("a-carpeta.md")
        << QStringLiteral("no se puede escribir «@a-carpeta.md»: es un enlace a «@carpeta», que es una carpeta");
    QTest::newRow("a link that leads nowhere")
        << QStringLiteral("roto.md")
        << QStringLiteral("no se puede escribir «@roto.md»: es un enlace a «@nada.md», que no existe");
    QTest::newRow("a link to a file") << QStringLiteral("a-viejo.md") << QString();
    QTest::newRow("a link to a link to a file") << QStringLiteral("a-a-viejo.md") << QString();
}

// Fills a folder with one of each kind of thing an output name can lead to, runs the program on
// one of them, and checks that nothing in the folder has changed its kind.
void TestPrecios::outputThroughLinks()
{
    QFETCH(QString, salida);
    QFETCH(QString, mensaje);
    namespace fs = std::filesystem;
    const QString dir = m_dir->path() + u'/';
    // The standard library's file queries take a path in the system's encoding, which encodeName
    // provides.
    const auto nativa = [](const QString &r) { return fs::path(QFile::encodeName(r).toStdString()); };
    QFile viejo(ruta(QStringLiteral("viejo.md")));
    QVERIFY(viejo.open(QIODevice::WriteOnly) && viejo.write("lo de antes") == 11);
    viejo.close();
    QVERIFY(QDir(dir).mkdir(QStringLiteral("carpeta")));
    // A device of the test's own, the same as /dev/full: a program that
    // replaced it would spoil nothing but the test's folder.
    const bool dispositivo =
        mknod(QFile::encodeName(ruta(QStringLiteral("lleno.pdf"))).constData(), S_IFCHR | 0666, makedev(1, 7)) == 0;
    // Only the two rows that lead to the device are skipped. The others run without the privilege,
    // with a-lleno.pdf then leading nowhere.
    if (!dispositivo && salida.contains(QStringLiteral("lleno")))
        QSKIP("no device can be made here (it takes root)");
    // Nobody reads from this FIFO, so a program that opened it for writing would wait for a reader
    // until ejecuta gave up on it.
    QCOMPARE(mkfifo(QFile::encodeName(ruta(QStringLiteral("tubo.md"))).constData(), 0644), 0);
    const int enchufe = socket(AF_UNIX, SOCK_STREAM, 0);
    QVERIFY(enchufe >= 0);
    // Closes the descriptor on every way out, including the early returns of the checks below. The
    // socket's name stays on disk until the folder is removed.
    const auto cierra = qScopeGuard([enchufe] { close(enchufe); });
    sockaddr_un direccion{};
    direccion.sun_family = AF_UNIX;
    const QByteArray nombre = QFile::encodeName(ruta(QStringLiteral("enchufe.html")));
    // Strictly less, to leave room for the final zero that the structure's zero initialisation
    // provides. A very long temporary path fails here instead of overrunning the array.
    QVERIFY(size_t(nombre.size()) < sizeof direccion.sun_path);
    std::copy(nombre.begin(), nombre.end(), direccion.sun_path);
    QCOMPARE(bind(enchufe, reinterpret_cast<const sockaddr *>(&direccion), sizeof direccion), 0);
    const QList<std::pair<QString, QString>> enlaces = {
        {QStringLiteral("a-lleno.pdf"), QStringLiteral("lleno.pdf")},
        {QStringLiteral("a-tubo.md"), QStringLiteral("tubo.md")},
        {QStringLiteral("a-carpeta.md"), QStringLiteral("carpeta")},
        {QStringLiteral("roto.md"), QStringLiteral("nada.md")},
        {QStringLiteral("a-viejo.md"), QStringLiteral("viejo.md")},
        {QStringLiteral("a-a-viejo.md"), QStringLiteral("a-viejo.md")},
    };
    // The targets are bare names, which a symbolic link resolves from its own folder. The link to
    // a link works the same way, one step at a time.
    for (const auto &[enlace, destino] : enlaces)
        QVERIFY(QFile::link(destino, ruta(enlace)));
    // QDir::System is what makes the listing include the FIFO, the socket, the device and the link
    // that leads nowhere.
    const QStringList antes = QDir(dir).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name);

    const Salida s = ejecuta({QStringLiteral("-o"), ruta(salida), catalogo()});
    if (mensaje.isEmpty()) {
        QCOMPARE(s.estado, 0);
        QCOMPARE(s.error, QString());
        // For both links the new sheet has to be in the file at the end of the chain, not in place
        // of the link.
        QVERIFY(lee(ruta(QStringLiteral("viejo.md"))).startsWith("# Precios en la ciudad\n"));
    } else {
        QCOMPARE(s.estado, 2);
        QCOMPARE(s.error, QStringLiteral("ferivo-precios: ") + mensaje.replace(u'@', dir) + u'\n');
        QCOMPARE(lee(ruta(QStringLiteral("viejo.md"))), QByteArray("lo de antes"));
    }
    // Every name is what it was, the links links, and nothing was added.
    QCOMPARE(QDir(dir).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name), antes);
    // symLinkTarget is empty for anything that is not a link, so a link replaced by an ordinary
    // file fails. It gives an absolute path, hence the conversion on the other side.
    for (const auto &[enlace, destino] : enlaces)
        QCOMPARE(QFileInfo(ruta(enlace)).symLinkTarget(), QFileInfo(QDir(dir), destino).absoluteFilePath());
    QVERIFY(!dispositivo || fs::is_character_file(nativa(ruta(QStringLiteral("lleno.pdf")))));
    QVERIFY(fs::is_fifo(nativa(ruta(QStringLiteral("tubo.md")))));
    QVERIFY(fs::is_socket(nativa(ruta(QStringLiteral("enchufe.html")))));
    QVERIFY(fs::is_directory(nativa(ruta(QStringLiteral("carpeta")))));
}

// The two kinds of failure give different reasons in the message: a limit on a file's size, and a
// device with no space left.
void TestPrecios::writeFails_data()
{
    QTest::addColumn<QString>("fichero"); // empty: standard output
    QTest::addColumn<bool>("disco");      // a small file system, else a limit on a file's size
    QTest::newRow("file size limit, Markdown") << QStringLiteral("hoja.md") << false;
    QTest::newRow("file size limit, HTML") << QStringLiteral("hoja.html") << false;
    QTest::newRow("file size limit, PDF") << QStringLiteral("hoja.pdf") << false;
    QTest::newRow("full disk, Markdown") << QStringLiteral("hoja.md") << true;
    QTest::newRow("full disk, HTML") << QStringLiteral("hoja.html") << true;
    QTest::newRow("full disk, PDF") << QStringLiteral("hoja.pdf") << true;
    // disco is true here only for the reason it selects in the message; with no file name, no file
    // system is mounted.
    QTest::newRow("standard output on a full device") << QString() << true;
}

void TestPrecios::writeFails()
{
    QFETCH(QString, fichero);
    QFETCH(bool, disco);
    // 8 KiB to write into, far less than any sheet of the sample takes.
    QString carpeta = m_dir->path();
    // Left empty unless the size limit is tested; ejecuta sets no modifier for an empty function.
    std::function<void()> limite;
    if (!disco) {
        limite = [] {
            const rlimit tamano{8192, 8192};
            setrlimit(RLIMIT_FSIZE, &tamano);
            // By default this signal ends the process. Ignored, the write past 8192 bytes fails
            // with an error that the program can report, and an ignored signal stays ignored
            // across exec.
            std::signal(SIGXFSZ, SIG_IGN);
        };
    } else if (!fichero.isEmpty()) {
        carpeta = ruta(QStringLiteral("disco"));
        QVERIFY(QDir().mkdir(carpeta));
        // Mounting needs privileges that an ordinary user lacks, so the test is skipped without
        // them.
        if (mount("ferivo", QFile::encodeName(carpeta).constData(), "tmpfs", 0, "size=64k") != 0)
            QSKIP(qPrintable(QStringLiteral("a small tmpfs cannot be mounted here (%1): the file size limit "
                                            "stands for a full disk")
                                 .arg(QString::fromLocal8Bit(strerror(errno)))));
    }
    // Unmounts on every way out from here on, before the temporary folder is deleted. MNT_DETACH
    // takes the mount out of the tree even if something still uses it.
    const auto desmonta = qScopeGuard([&] {
        if (carpeta != m_dir->path())
            umount2(QFile::encodeName(carpeta).constData(), MNT_DETACH);
    });
    const QString salida = QDir(carpeta).filePath(fichero);
    QStringList antes;
    if (!fichero.isEmpty()) {
        QFile viejo(salida);
        QVERIFY(viejo.open(QIODevice::WriteOnly) && viejo.write("lo de antes") == 11);
        viejo.close();
        if (disco) {
            // Of the 64 KiB, the filler takes 52 and the old file one page of 4, which leaves the
            // 8 KiB mentioned above.
            QFile relleno(QDir(carpeta).filePath(QStringLiteral("relleno")));
            QVERIFY(relleno.open(QIODevice::WriteOnly) && relleno.write(QByteArray(52 * 1024, 'x')) == 52 * 1024);
        }
        antes = QDir(carpeta).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
    }

    // /dev/full refuses each write for lack of space, so it needs no preparation. The other branch
    // passes limite, which is empty for the full disk.
    const Salida s = fichero.isEmpty() ? ejecuta({catalogo()}, {}, {}, QStringLiteral("/dev/full"))
                                       : ejecuta({QStringLiteral("-o"), salida, catalogo()}, {}, limite);
    QCOMPARE(s.estado, 2);
    const QString motivo = disco ? QStringLiteral("no queda espacio en el disco")
                                 : QStringLiteral("el fichero pasa del tamaño máximo permitido");
    QCOMPARE(s.error,
             fichero.isEmpty()
                 ? QStringLiteral("ferivo-precios: no se puede escribir en la salida estándar: %1\n").arg(motivo)
                 : QStringLiteral("ferivo-precios: no se puede escribir «%1»: %2; el fichero queda como "
                                  "estaba\n")
                       .arg(salida, motivo));
    if (!fichero.isEmpty()) {
        // The old contents survive only if the new sheet is written somewhere else first and put
        // in place once complete.
        QCOMPARE(lee(salida), QByteArray("lo de antes"));
        // The half-written sheet has to be gone as well: on a full disk, leaving it would keep the
        // space taken.
        QCOMPARE(QDir(carpeta).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name), antes);
    }
}

void TestPrecios::unreadableFile()
{
    // Permission bits do not stop root from reading, so the check below needs an ordinary user.
    // When the call returns true there is nothing more to do in this process.
    if (comoOtroUsuario())
        return;
    QVERIFY(muestra::escribe(m_dir->path()));
    // An empty set takes every permission away, the owner's included.
    QVERIFY(QFile::setPermissions(ruta(QStringLiteral("armas.eng")), {}));
    const Salida s = ejecuta({m_dir->path()});
    QCOMPARE(s.estado, 2);
    QCOMPARE(s.error, QStringLiteral("ferivo-precios: «%1»: no hay permiso para leer el fichero; no se "
                                     "escribe la hoja\n")
                          .arg(ruta(QStringLiteral("armas.eng"))));
    QVERIFY(s.salida.isEmpty());
}

void TestPrecios::helpAndVersion()
{
    Salida s = ejecuta({QStringLiteral("--version")});
    QCOMPARE(s.estado, 0);
    // FERIVO_VERSION is joined to its neighbours at compile time, so it has to be a string
    // literal.
    QCOMPARE(QString::fromUtf8(s.salida), QStringLiteral("ferivo-precios " FERIVO_VERSION "\n"));
    s = ejecuta({QStringLiteral("--help")});
    QCOMPARE(s.estado, 0);
    const QString ayuda = QString::fromUtf8(s.salida);
    for (const QString &t :
         {QStringLiteral("Uso: ferivo-precios [opciones] [CARPETA]"), QStringLiteral("--lugar LUGAR"),
          QStringLiteral("--familias LISTA"), QStringLiteral("--papel PAPEL"), QStringLiteral("--titulo TEXTO"),
          QStringLiteral("--estricto"), QStringLiteral("-o FICHERO"), QStringLiteral("Muestra la versión y termina.")})
        QVERIFY2(ayuda.contains(t), qPrintable(t));
    // Read at 80 columns.
    for (const QString &linea : ayuda.split(u'\n'))
        QVERIFY2(linea.size() <= 80, qPrintable(linea));
}

namespace {

// Three shops for the catalogue of muestra.h, in code page 1252.
const QByteArray tiendasMuestra = "# Tres tiendas\r\n[Herrer\xed"
                                  "a]\r\nlugar: pueblo\r\nvende: Armas, Armaduras\r\n"
                                  "recargo: 20\r\n\r\n[Bazar]\r\nexistencias: 3\r\n\r\n[Vac\xed"
                                  "a]\r\n"
                                  "vende: Armas\r\nno vende: Armas\r\n";

void escribeTiendas(const QString &carpeta)
{
    QFile f(QDir(carpeta).filePath(QStringLiteral("tiendas.eng")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The bytes are written as they stand, so the file keeps the code page of the constant above
    // instead of becoming UTF-8.
    QCOMPARE(f.write(tiendasMuestra), tiendasMuestra.size());
}

// The shop's sheet as the model makes it, in Markdown: what the window's
// preview shows. A null subtitle stands for the shop's place.
QString hojaDeTienda(const QString &nombre, const QList<Familia> &familias, quint32 numero, const QString &subtitulo)
{
    // A std::map leaves its elements where they are as others are added, so a reference to a
    // family's list or lines stays valid while fuentes grows.
    std::map<Familia, ListaArticulos> listas;
    std::map<Familia, LineasCarga> lineas;
    QList<FuenteHoja> fuentes;
    for (const auto &[familia, texto] : muestra::ficheros()) {
        // Loads from bytes in memory, so the expected sheet can be made while the rows are set up,
        // before there is a folder. The call fills the list and returns the lines that go with it.
        lineas[familia] = cargaDatos(familia, muestra::bytes(texto), listas[familia]).lineas;
        fuentes.append({familia, listas[familia], lineas[familia]});
    }
    // Kept in a variable because tienda points to a shop found in its list and is used to the end
    // of the function.
    const LecturaTiendas l = leeTiendas(tiendasMuestra);
    const Tienda *tienda = buscaTienda(l.tiendas, nombre);
    // A name that is not in the constant is a mistake in the test itself, so it stops the run
    // instead of giving an expectation.
    if (!tienda)
        qFatal("hojaDeTienda: no shop %s", qPrintable(nombre));
    // Null and empty differ here: QString() asks for the shop's place, while an empty text would
    // be passed on as the subtitle.
    return hojaMarkdown(hazHojaTienda(fuentes, familias, *tienda, numero,
                                      subtitulo.isNull() ? lugarHojaTienda(tienda->lugar) : subtitulo));
}

// The families of a sheet when --familias is not given.
const QList<Familia> todas = {familiasEnPestanas.begin(), familiasEnPestanas.end()};

} // namespace

void TestPrecios::shops_data()
{
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<QString>("esperado");
    QTest::addColumn<QString>("cabeza"); // how the Markdown starts
    // The name is given with spaces round it, in capitals and without its accent, and the sheet
    // still has to show it as the shops' file writes it.
    QTest::newRow("a shop by its name, case and accents aside")
        << QStringList{QStringLiteral("--tienda"), QStringLiteral("  HERRERIA ")}
        << hojaDeTienda(QStringLiteral("Herrería"), todas, 1, QString())
        << QStringLiteral("# Precios de Herrería\n\nEn el pueblo\n\n## Armas\n");
    QTest::newRow("its families and a subtitle")
        << QStringList{QStringLiteral("--tienda"),  QStringLiteral("herrería"), QStringLiteral("--familias"),
                       QStringLiteral("armaduras"), QStringLiteral("--titulo"), QStringLiteral("Feria de Ulm")}
        << hojaDeTienda(QStringLiteral("Herrería"), {Familia::armaduras}, 1, QStringLiteral("Feria de Ulm"))
        << QStringLiteral("# Precios de Herrería\n\nFeria de Ulm\n\n## Armaduras\n");
    // Expects the stock of number 1 although the command gives none, which fixes the default. The
    // next row asks for another number of the same shop.
    QTest::newRow("a stock, number 1 by default") << QStringList{QStringLiteral("--tienda"), QStringLiteral("Bazar")}
                                                  << hojaDeTienda(QStringLiteral("Bazar"), todas, 1, QString())
                                                  << QStringLiteral("# Precios de Bazar\n\nEn la ciudad\n\n");
    QTest::newRow("a stock by its number") << QStringList{QStringLiteral("--tienda"), QStringLiteral("Bazar"),
                                                          QStringLiteral("--existencias"), QStringLiteral("424242")}
                                           << hojaDeTienda(QStringLiteral("Bazar"), todas, 424242, QString())
                                           << QStringLiteral("# Precios de Bazar\n\nEn la ciudad\n\n");
}

// The program's output has to equal the model's sheet to the last character. The stock of a
// numbered shop must therefore come out the same in two separate processes.
void TestPrecios::shops()
{
    QFETCH(QStringList, argumentos);
    QFETCH(QString, esperado);
    QFETCH(QString, cabeza);
    QVERIFY(muestra::escribe(m_dir->path()));
    escribeTiendas(m_dir->path());
    const Salida s = ejecuta(argumentos << m_dir->path());
    QCOMPARE(s.estado, 0);
    const QString md = QString::fromUtf8(s.salida);
    QCOMPARE(md, esperado);
    // The expected sheet comes from the same code as the program's, so a mistake common to both
    // would go unseen. The fixed beginning does not depend on that code.
    QVERIFY2(md.startsWith(cabeza), qPrintable(md.left(200)));
    // One price column, at the shop's prices.
    const QStringList filas = filasMarkdown(md, 1);
    // Bazar's entry has "existencias: 3", and three rows are expected in the whole sheet. The
    // Herrería rows all sell armour, so one fixed price serves for them.
    if (md.startsWith(QStringLiteral("# Precios de Bazar")))
        QCOMPARE(filas.size(), 3);
    else
        QVERIFY2(filas.contains(QStringLiteral("Armaduras: Cota de mallas 96.6000 mo")), qPrintable(filas.join(u'\n')));
}

// A shop that carries nothing says so, on paper as in Markdown.
void TestPrecios::shopThatSellsNothing()
{
    // Vacía sells weapons and excludes weapons in its entry, which leaves nothing to list.
    QVERIFY(muestra::escribe(m_dir->path()));
    escribeTiendas(m_dir->path());
    const Salida md = ejecuta({QStringLiteral("--tienda"), QStringLiteral("vacia"), m_dir->path()});
    QCOMPARE(md.estado, 0);
    QCOMPARE(QString::fromUtf8(md.salida),
             QStringLiteral("# Precios de Vacía\n\nEn la ciudad\n\nEsta tienda no vende nada\n\n"));
    const QString pdf = ruta(QStringLiteral("vacia.pdf"));
    QCOMPARE(
        ejecuta({QStringLiteral("--tienda"), QStringLiteral("vacia"), QStringLiteral("-o"), pdf, m_dir->path()}).estado,
        0);
    QStringList lineas;
    // Blank lines are dropped and the rest trimmed, which also removes the form feed at the end of
    // the page; what remains is the printed text alone.
    for (const QString &linea : herramienta(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).split(u'\n')) {
        if (!linea.trimmed().isEmpty())
            lineas << linea.trimmed();
    }
    // The whole page is compared, so a table heading or a family's title left over without
    // articles would show.
    QCOMPARE(lineas, (QStringList{QStringLiteral("Precios de Vacía"), QStringLiteral("En la ciudad"),
                                  QStringLiteral("Esta tienda no vende nada"), QStringLiteral("1 de 1")}));
}

void TestPrecios::shopErrors_data()
{
    QTest::addColumn<QStringList>("argumentos");
    // What tiendas.eng is in the test folder: the three shops, a folder of that name, or nothing.
    QTest::addColumn<QString>("tiendas"); // "fichero", "carpeta" or "ninguno"
    QTest::addColumn<QString>("mensaje");
    const QString tienda = QStringLiteral("--tienda");
    // The message names the shops in the order of the file, with their accents.
    QTest::newRow("an unknown shop") << QStringList{tienda, QStringLiteral("Herreria de Ulm")} << "fichero"
                                     << QStringLiteral("no hay ninguna tienda «Herreria de Ulm»; hay «Herrería», "
                                                       "«Bazar» y «Vacía»");
    QTest::newRow("a shop and a place") << QStringList{tienda, QStringLiteral("Bazar"), QStringLiteral("--lugar"),
                                                       QStringLiteral("pueblo")}
                                        << "fichero"
                                        << QStringLiteral("--tienda no lleva --lugar: la tienda tiene su lugar");
    QTest::newRow("a stock without a shop") << QStringList{QStringLiteral("--existencias"), QStringLiteral("2")}
                                            << "fichero" << QStringLiteral("--existencias solo vale con --tienda");
    // This row and the two with 1000000 and 424242 frame the range: 0 and 1000000 are the nearest
    // numbers outside 1 to 999999.
    QTest::newRow("a stock number of 0") << QStringList{tienda, QStringLiteral("Bazar"),
                                                        QStringLiteral("--existencias"), QStringLiteral("0")}
                                         << "fichero"
                                         << QStringLiteral("el número de existencias «0» no vale; va de 1 a 999999");
    QTest::newRow("a stock number too large")
        << QStringList{tienda, QStringLiteral("Bazar"), QStringLiteral("--existencias=1000000")} << "fichero"
        << QStringLiteral("el número de existencias «1000000» no vale; va de 1 a 999999");
    QTest::newRow("no tiendas.eng") << QStringList{tienda, QStringLiteral("Bazar")} << "ninguno"
                                    << QStringLiteral("«@tiendas.eng»: no se encuentra el fichero; sin él no hay "
                                                      "tiendas y no se escribe la hoja");
    QTest::newRow("a folder for tiendas.eng")
        << QStringList{tienda, QStringLiteral("Bazar")} << "carpeta"
        << QStringLiteral("«@tiendas.eng»: es una carpeta, no un fichero; sin él no hay tiendas y no se escribe la "
                          "hoja");
}

void TestPrecios::shopErrors()
{
    QFETCH(QStringList, argumentos);
    QFETCH(QString, tiendas);
    QFETCH(QString, mensaje);
    QVERIFY(muestra::escribe(m_dir->path()));
    // For "ninguno" neither branch acts, and the catalogue stays without the file.
    if (tiendas == QStringLiteral("carpeta"))
        QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("tiendas.eng")));
    else if (tiendas == QStringLiteral("fichero"))
        escribeTiendas(m_dir->path());
    const Salida s = ejecuta(argumentos << m_dir->path());
    QCOMPARE(s.estado, 2);
    QCOMPARE(s.error, QStringLiteral("ferivo-precios: ") + mensaje.replace(u'@', m_dir->path() + u'/') + u'\n');
    // With the sheet bound for standard output, an error must leave it empty, so that a file it is
    // redirected to does not end up with part of a sheet.
    QVERIFY(s.salida.isEmpty());
}

// The test process needs no graphical application: the sheets are drawn in the program it starts,
// and the model's Markdown is plain text.
QTEST_GUILESS_MAIN(TestPrecios)
#include "tst_precios.moc"
