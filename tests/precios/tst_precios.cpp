// ferivo-precios run as users run it, through QProcess, on the sample
// catalogue and on the small one of muestra.h. The PDF is read back with
// poppler's tools and qpdf, the HTML parsed, the Markdown's tables counted.
#include "../hoja/muestra.h"
#include "cargadores.h"
#include "preciolinea.h"
#include "secciones.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <unistd.h>

namespace {

struct Salida
{
    int estado = -1;
    QByteArray salida;
    QString error;
};

Salida ejecuta(const QStringList &argumentos, const QString &carpeta = QString())
{
    QProcess proceso;
    if (!carpeta.isEmpty())
        proceso.setWorkingDirectory(carpeta);
    // The program sets its platform itself: no display is needed.
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.remove(QStringLiteral("QT_QPA_PLATFORM"));
    entorno.remove(QStringLiteral("DISPLAY"));
    entorno.remove(QStringLiteral("WAYLAND_DISPLAY"));
    proceso.setProcessEnvironment(entorno);
    proceso.start(QStringLiteral(FERIVO_PRECIOS), argumentos);
    Salida s;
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
    if (!proceso.waitForFinished(60000) || proceso.exitCode() != 0)
        return {};
    return QString::fromUtf8(proceso.readAllStandardOutput());
}

// The words of a PDF that stand outside its pages' margins (15 mm, 12 mm at
// the foot, less half a point): what the sheet would cut at a page's edge.
QStringList fueraDelMargen(const QString &pdf)
{
    const QString cajas = herramienta(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    const double mm = 72 / 25.4;
    QStringList fuera;
    double ancho = 0;
    double alto = 0;
    const QRegularExpression pieza(
        QStringLiteral("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\"|<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" "
                       "xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)<"));
    for (const QRegularExpressionMatch &m : pieza.globalMatch(cajas)) {
        if (m.capturedLength(1) > 0) {
            ancho = m.captured(1).toDouble();
            alto = m.captured(2).toDouble();
            continue;
        }
        if (m.captured(3).toDouble() < 15 * mm - 0.5 || m.captured(4).toDouble() < 15 * mm - 0.5
            || m.captured(5).toDouble() > ancho - 15 * mm + 0.5 || m.captured(6).toDouble() > alto - 12 * mm + 0.5)
            fuera << m.captured(7);
    }
    if (ancho == 0)
        fuera << QStringLiteral("(no pages)");
    return fuera;
}

QString catalogo()
{
    return qEnvironmentVariable("FERIVO_CATALOGUE");
}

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
    QString lista;
    QString nombre;
    QString precio;
};

QList<Esperado> esperado(const QString &carpeta, Lugar lugar)
{
    QList<Esperado> filas;
    for (Familia familia : familiasEnPestanas) {
        ListaArticulos lista;
        const ResultadoCarga r = cargaFichero(familia, QDir(carpeta).filePath(nombreFichero(familia)), lista);
        const QList<const TArticulo *> articulos = articulosDeLineas(familia, lista, r.lineas);
        for (int caja = 0; caja < numeroCajas(familia); ++caja) {
            const QStringList paginas = paginasCaja(familia, caja);
            const QString titulo = paginas.isEmpty() ? pestanaFamilia(familia) : paginas.join(QStringLiteral(" › "));
            for (qsizetype i = 0; i < r.lineas.size(); ++i) {
                if (r.lineas.caja(i) != caja)
                    continue;
                const QString texto = r.lineas.linea(i);
                const QStringView linea = texto;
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
    QStringList c;
    QString celda;
    for (qsizetype i = 1; i < fila.size(); ++i) {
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
    QStringList filas;
    QString lista;
    qsizetype columnas = -1;
    const QStringList lineas = md.split(u'\n');
    for (qsizetype i = 0; i < lineas.size(); ++i) {
        const QString &l = lineas[i];
        if (l.startsWith(QStringLiteral("## ")) || l.startsWith(QStringLiteral("### ")))
            lista = l.mid(l.indexOf(u' ') + 1);
        if (!l.startsWith(u'|')) {
            columnas = -1;
            continue;
        }
        const QStringList c = celdas(l);
        if (columnas < 0) {
            columnas = c.size();
            ++i; // the delimiter row
            continue;
        }
        if (c.size() != columnas) {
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
    void errors_data();
    void errors();
    void findings();
    void unreadableFile();
    void helpAndVersion();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString ruta(const QString &nombre) const { return m_dir->filePath(nombre); }
};

void TestPrecios::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestPrecios::markdownOfTheSample_data()
{
    QTest::addColumn<QString>("lugar");
    QTest::addColumn<Lugar>("precio");
    QTest::newRow("farm") << QStringLiteral("granja") << Lugar::granja;
    QTest::newRow("village") << QStringLiteral("pueblo") << Lugar::pueblo;
    QTest::newRow("city, by default") << QString() << Lugar::ciudad;
}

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
    QCOMPARE(s.error, QString());
    const QString md = QString::fromUtf8(s.salida);
    QVERIFY(md.startsWith(QStringLiteral("# Precios en ")));
    QVERIFY(md.contains(QStringLiteral("\n\ncatalogo\n\n")));
    QStringList filas;
    for (const Esperado &e : esperado(catalogo(), precio))
        filas << e.lista + QStringLiteral(": ") + e.nombre + u' ' + e.precio;
    QVERIFY(filas.size() > 100);
    QCOMPARE(filasMarkdown(md, 1), filas);
}

void TestPrecios::pdf_data()
{
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<QSizeF>("puntos");
    QTest::addColumn<int>("precios");
    QTest::newRow("village, A4") << QStringList{QStringLiteral("--lugar"), QStringLiteral("pueblo")}
                                 << QSizeF(595.28, 841.89) << 1;
    QTest::newRow("three places, Letter") << QStringList{QStringLiteral("--lugar"), QStringLiteral("todos"),
                                                         QStringLiteral("--papel"), QStringLiteral("carta")}
                                          << QSizeF(612, 792) << 3;
}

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
    QVERIFY(qAbs(tamano.captured(1).toDouble() - puntos.width()) <= 1);
    QVERIFY(qAbs(tamano.captured(2).toDouble() - puntos.height()) <= 1);
    const int paginas = QRegularExpression(QStringLiteral("Pages: +(\\d+)")).match(info).captured(1).toInt();
    QVERIFY(paginas > 1);

    // Every font embedded, and the Liberation faces.
    const QStringList fuentes = herramienta(QStringLiteral("pdffonts"), {pdf}).split(u'\n', Qt::SkipEmptyParts).mid(2);
    QVERIFY(!fuentes.isEmpty());
    for (const QString &f : fuentes) {
        QVERIFY2(f.startsWith(QStringLiteral("Liberation")), qPrintable(f));
        QCOMPARE(f.split(u' ', Qt::SkipEmptyParts).value(f.split(u' ', Qt::SkipEmptyParts).size() - 5),
                 QStringLiteral("yes"));
    }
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
    for (const Esperado &e : esperado(catalogo(), precios == 3 ? Lugar::ciudad : Lugar::pueblo)) {
        const qsizetype l = lineas.indexOf(
            QRegularExpression(QStringLiteral("^\\s*%1\\s.*\\s%2$")
                                   .arg(QRegularExpression::escape(e.nombre), QRegularExpression::escape(e.precio))),
            desde);
        QVERIFY2(l >= 0, qPrintable(e.lista + u' ' + e.nombre + u' ' + e.precio));
        desde = l + 1;
    }
    // The pages are numbered.
    const QStringList pies = texto.split(u'\f', Qt::SkipEmptyParts);
    QCOMPARE(pies.size(), paginas);
    for (int p = 0; p < paginas; ++p)
        QVERIFY(pies[p].trimmed().endsWith(QString::number(p + 1)));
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
    for (int i = 0; i < 150; ++i)
        lineas << muestra::columna(QStringLiteral("Artículo %1").arg(i), 19) + QStringLiteral("1 h   1 kg")
               << QStringLiteral("1|2|3|");
    QFile f(ruta(QStringLiteral("cosas.eng")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(muestra::bytes(lineas));
    f.close();
    const QString pdf = ruta(QStringLiteral("largo.pdf"));
    QCOMPARE(
        ejecuta({QStringLiteral("--familias"), QStringLiteral("accesorios"), QStringLiteral("-o"), pdf, m_dir->path()})
            .estado,
        0);
    const QStringList paginas =
        herramienta(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")})
            .split(u'\f', Qt::SkipEmptyParts);
    QVERIFY(paginas.size() >= 3);
    const QRegularExpression cabecera(QStringLiteral("^\\s*Name +Time +Weight +Description +Precio$"),
                                      QRegularExpression::MultilineOption);
    for (qsizetype i = 0; i < paginas.size(); ++i) {
        QCOMPARE(paginas[i].count(cabecera), 1);
        // Under a reminder of the list it goes on with.
        QCOMPARE(paginas[i].trimmed().startsWith(QStringLiteral("Accesorios (continuación)\n")), i > 0);
    }
}

void TestPrecios::html()
{
    const QString html = ruta(QStringLiteral("hoja.html"));
    QCOMPARE(ejecuta({QStringLiteral("-o"), html, catalogo()}).estado, 0);
    const QByteArray bytes = lee(html);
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
            for (const QXmlStreamAttribute &a : xml.attributes())
                QVERIFY(a.name() != u"src" && a.name() != u"href");
            QVERIFY(xml.name() != u"link" && xml.name() != u"script" && xml.name() != u"img");
            tablas += xml.name() == u"table";
            cabeceras += xml.name() == u"thead";
            if (xml.name() == u"tr") {
                fila.clear();
                if (xml.attributes().hasAttribute(QStringLiteral("class")))
                    fila << QStringLiteral("descripción");
            }
            texto.clear();
        } else if (xml.isCharacters()) {
            texto += xml.text();
        } else if (xml.isEndElement()) {
            if (xml.name() == u"h2" || xml.name() == u"h3")
                lista = texto;
            if (xml.name() == u"td")
                fila << texto;
            if (xml.name() == u"style")
                QVERIFY(!texto.contains(QStringLiteral("url(")) && !texto.contains(QStringLiteral("@import")));
            if (xml.name() == u"tr" && !fila.isEmpty() && fila[0] != QStringLiteral("descripción"))
                filas << lista + QStringLiteral(": ") + fila.first() + u' ' + fila.last();
        }
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QCOMPARE(tablas, cabeceras);
    QCOMPARE(tablas, 1 + 6 + 1 + 21 + 1); // every list of the sample has lines
    QStringList esperadas;
    for (const Esperado &e : esperado(catalogo(), Lugar::ciudad))
        esperadas << e.lista + QStringLiteral(": ") + e.nombre + u' ' + e.precio;
    QCOMPARE(filas, esperadas);
}

void TestPrecios::fixtureInEveryFormat_data()
{
    QTest::addColumn<QString>("fichero");
    QTest::newRow("pdf") << QStringLiteral("hoja.pdf");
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
    QString texto =
        fichero.endsWith(QStringLiteral(".pdf"))
            ? herramienta(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), salida, QStringLiteral("-")})
            : QString::fromUtf8(lee(salida));
    if (fichero.endsWith(QStringLiteral(".md"))) {
        QCOMPARE(filasMarkdown(texto, 3).size(), 12);
        texto.remove(u'\\');
    }
    texto.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    // Accents, the '|' in a description, the line of 255, the three places.
    for (const QString &t :
         {QStringLiteral("Precios en la granja, el pueblo y la ciudad"), QStringLiteral("Cuerda de cáñamo"),
          QStringLiteral("Árnica"), QStringLiteral("Calma | despeja."), QStringLiteral("Una dosis al día."),
          QStringLiteral("Quince metros | trenzada"), QStringLiteral("Veneno › Muscular"), QStringLiteral("0.0313 mo"),
          QStringLiteral("0.0400 mo"), QStringLiteral("0.0500 mo")})
        QVERIFY2(texto.contains(t), qPrintable(t));
    QCOMPARE(texto.count(QStringLiteral("Espada corta")), 2);
    QCOMPARE(texto.count(QStringLiteral("125.0000 mo")), 2);
    QVERIFY(!texto.contains(QStringLiteral("Sable")));
    QVERIFY(!texto.contains(QStringLiteral("999.0000 mo")));
    const QString largo = muestra::accesorioLargo().mid(44).trimmed();
    if (fichero.endsWith(QStringLiteral(".pdf"))) {
        // Wrapped in its cell, but all there.
        QString junto = texto;
        junto.remove(QRegularExpression(QStringLiteral("\\s")));
        junto.remove(QStringLiteral("0.0313mo0.0400mo0.0500mo")); // its row's prices, beside its first line
        QString buscado = largo;
        QVERIFY(junto.contains(buscado.remove(u' ')));
        QCOMPARE(fueraDelMargen(salida), QStringList());
    } else {
        QVERIFY(texto.contains(largo));
    }
}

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
    QTest::newRow("other extension") << QStringList{o, viejo + QStringLiteral(".txt")} << QList<Familia>{}
                                     << QStringLiteral("no se sabe en qué formato escribir «@viejo.txt»; el nombre "
                                                       "termina en .pdf, .html o .md");
    QTest::newRow("no extension") << QStringList{o, QStringLiteral("hoja")} << QList<Familia>{}
                                  << QStringLiteral("no se sabe en qué formato escribir «hoja»; el nombre termina en "
                                                    ".pdf, .html o .md");
    QTest::newRow("two folders") << QStringList{QStringLiteral("@"), QStringLiteral("@")} << QList<Familia>{}
                                 << QStringLiteral("se hace la hoja de una sola carpeta");
    QTest::newRow("no such folder") << QStringList{QStringLiteral("no-existe")} << QList<Familia>{}
                                    << QStringLiteral("no existe la carpeta «no-existe»");
    QTest::newRow("missing file, old output kept")
        << QStringList{o, viejo + QStringLiteral(".pdf"), QStringLiteral("@")} << QList<Familia>{Familia::plantas}
        << QStringLiteral("no se puede leer «@plantas.eng»: no existe el fichero; no se escribe la hoja");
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

void TestPrecios::errors()
{
    QFETCH(QStringList, argumentos);
    QFETCH(QList<Familia>, faltan);
    QFETCH(QString, mensaje);
    QVERIFY(muestra::escribe(m_dir->path(), faltan));
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("sub.md")));
    const QString viejo = ruta(QStringLiteral("viejo.pdf"));
    QFile f(viejo);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("lo de antes");
    f.close();
    const QString dir = m_dir->path() + u'/';
    for (QString &a : argumentos)
        a.replace(u'@', dir);
    mensaje.replace(u'@', dir);
    const Salida s = ejecuta(argumentos);
    if (mensaje.isEmpty()) {
        QCOMPARE(s.estado, 0);
        QVERIFY(!lee(ruta(QStringLiteral("nuevo.md"))).isEmpty());
    } else {
        QCOMPARE(s.estado, 2);
        QCOMPARE(s.error, QStringLiteral("ferivo-precios: ") + mensaje + u'\n');
        QVERIFY(s.salida.isEmpty());
    }
    QCOMPARE(lee(viejo), QByteArray("lo de antes"));
    // Nothing else is left in the folder: no half file beside the old one.
    QStringList esperados = {QStringLiteral("sub.md"), QStringLiteral("viejo.pdf")};
    if (mensaje.isEmpty())
        esperados << QStringLiteral("nuevo.md");
    for (const auto &[familia, lineas] : muestra::ficheros()) {
        if (!faltan.contains(familia))
            esperados << nombreFichero(familia);
    }
    esperados.sort();
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name), esperados);
}

void TestPrecios::findings()
{
    // The fixture repeats a weapon's name and has a category that names no
    // list: findings that do not stop the sheet, nor show, unless asked.
    QVERIFY(muestra::escribe(m_dir->path()));
    const QString salida = ruta(QStringLiteral("hoja.md"));
    QFile f(salida);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("lo de antes");
    f.close();
    Salida s = ejecuta({QStringLiteral("--estricto"), QStringLiteral("-o"), salida, m_dir->path()});
    QCOMPARE(s.estado, 1);
    QVERIFY2(QRegularExpression(QStringLiteral("^ferivo-precios: el catálogo tiene \\d+ avisos \\(ferivo-comprobar "
                                               "los explica\\); con --estricto no se escribe la hoja\n$"))
                 .match(s.error)
                 .hasMatch(),
             qPrintable(s.error));
    QCOMPARE(lee(salida), QByteArray("lo de antes"));

    s = ejecuta({QStringLiteral("-o"), salida, m_dir->path()});
    QCOMPARE(s.estado, 0);
    QCOMPARE(s.error, QString());
    QVERIFY(lee(salida).startsWith("# Precios en la ciudad\n"));

    // The sample has none: --estricto makes its sheet.
    QCOMPARE(ejecuta({QStringLiteral("--estricto"), catalogo()}).estado, 0);
}

void TestPrecios::unreadableFile()
{
    QVERIFY(muestra::escribe(m_dir->path()));
    QVERIFY(QFile::setPermissions(ruta(QStringLiteral("armas.eng")), {}));
    if (geteuid() == 0)
        QSKIP("root reads a file whatever its permissions");
    const Salida s = ejecuta({m_dir->path()});
    QCOMPARE(s.estado, 2);
    QCOMPARE(s.error, QStringLiteral("ferivo-precios: no se puede leer «%1»: no hay permiso para leerlo; no se "
                                     "escribe la hoja\n")
                          .arg(ruta(QStringLiteral("armas.eng"))));
    QVERIFY(s.salida.isEmpty());
}

void TestPrecios::helpAndVersion()
{
    Salida s = ejecuta({QStringLiteral("--version")});
    QCOMPARE(s.estado, 0);
    QCOMPARE(QString::fromUtf8(s.salida), QStringLiteral("ferivo-precios " FERIVO_VERSION "\n"));
    s = ejecuta({QStringLiteral("--help")});
    QCOMPARE(s.estado, 0);
    const QString ayuda = QString::fromUtf8(s.salida);
    for (const QString &t :
         {QStringLiteral("Uso: ferivo-precios [opciones] [CARPETA]"), QStringLiteral("--lugar LUGAR"),
          QStringLiteral("--familias LISTA"), QStringLiteral("--papel PAPEL"), QStringLiteral("--estricto"),
          QStringLiteral("-o FICHERO"), QStringLiteral("Muestra la versión y termina.")})
        QVERIFY2(ayuda.contains(t), qPrintable(t));
}

QTEST_GUILESS_MAIN(TestPrecios)
#include "tst_precios.moc"
