// The search's index on a small catalogue of every family, loaded by the
// loaders from the bytes of its files.
#include "busqueda.h"
#include "preciolinea.h"

#include <QTest>

#include <map>

Q_DECLARE_METATYPE(Familia)

namespace {

// Lines joined with CR LF; the fixtures use only characters that Latin-1 and
// code page 1252 share.
QByteArray fichero(const QStringList &lineas)
{
    // The last line gets its line end too, as join puts one only between lines.
    return (lineas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
}

// Articles take two lines, the text and its prices, except herbs, which take four: the text, two
// lines of description and the price. The words overlap on purpose, "daga" and "plata" in names,
// in other names and in a description, so that the order of results can be told. Built on the
// first call and shared from then on.
const std::map<Familia, QStringList> &fixture()
{
    static const std::map<Familia, QStringList> ficheros = {
        {Familia::accesorios,
         {
             QStringLiteral("Cuerda de cáñamo   -     2 kg   15 m"),
             QStringLiteral("0.5|0.4|0.3|"),
             QStringLiteral("Poción de plata    -     0.1 kg Frasco"),
             QStringLiteral("3|2|1|"),
             QStringLiteral("Estuche para daga  -     0.2 kg Cuero"),
             QStringLiteral("1|1|1|"),
         }},
        {Familia::armas,
         {
             QStringLiteral("Daga de plata      |1|1/1|10|+0|01|FILO|"),
             QStringLiteral("12|"),
             QStringLiteral("Ballesta ligera    |2|2/3|30|+0|01|PROYECTIL|"),
             QStringLiteral("35|"),
             QStringLiteral("Plata daga rara    |1|1/1|10|+0|01|ARROJADIZA|"),
             QStringLiteral("7|"),
             // Repeats the first name in another box: shows the first one's price.
             QStringLiteral("Daga de plata      |1|1/1|10|+0|01|ARROJADIZA|"),
             QStringLiteral("99|"),
             // In no box: never found.
             QStringLiteral("Daga oculta        |1|1/1|10|+0|01|Filo|"),
             QStringLiteral("5|"),
         }},
        {Familia::armaduras,
         {
             QStringLiteral("Cota de plata |4|2|30/40|-5|+10|Anillas de plata, daga no la atraviesa|"),
             QStringLiteral("80|"),
         }},
        {Familia::plantas,
         {
             QStringLiteral("Arnicilla|-m-M-5|Hoja|Mascar|5|Aturdimiento|"),
             QStringLiteral("Calma el aturdimiento."),
             QStringLiteral("Una dosis al día."),
             QStringLiteral("12.5|"),
             QStringLiteral("Cañamiza|-m-M-5|Tallo|Fumar|5|Respiratorios|"),
             QStringLiteral("Ahoga a quien la respira."),
             QStringLiteral("Deja aturdimiento de un día."),
             QStringLiteral("40|"),
         }},
        {Familia::transportes,
         {
             QStringLiteral("Carreta de plata   30   2"),
             QStringLiteral("40|42|44|"),
         }},
    };
    return ficheros;
}

// The fixture loaded and indexed; the lists and lines live with it.
struct Catalogo
{
    // A std::map does not move its values when others are added, so pointers to a family's
    // articles stay good while the remaining families are loaded.
    std::map<Familia, ListaArticulos> listas;
    std::map<Familia, LineasCarga> lineas;
    IndiceBusqueda indice;

    explicit Catalogo(const std::map<Familia, QStringList> &ficheros = fixture())
    {
        for (const auto &[familia, texto] : ficheros) {
            // The loader fills the list passed to it and returns the lines; the index needs the
            // two from the same load, as a result names its line by position.
            lineas[familia] = cargaDatos(familia, fichero(texto), listas[familia]).lineas;
            indice.indexa(familia, listas[familia], lineas[familia]);
        }
    }

    // A result, its name read from its line as the window reads it.
    ResultadoBusqueda resultado(Coincidencia c) const
    {
        ResultadoBusqueda r = indice.resultado(c);
        r.nombre = nombreResultado(r.familia, lineas.at(r.familia).linea(r.entrada));
        return r;
    }
    // The line that a box shows at a row: the family's lines in that box, in order.
    static QString enCaja(const LineasCarga &lineas, int caja, int fila)
    {
        // The row is counted down only on lines of the box asked for, because && skips the
        // decrement on the others. For box 4, row 1 of the weapons, "Plata daga rara" takes the
        // count from 1 to 0 and the second "Daga de plata", at position 3, is returned.
        for (qsizetype i = 0; i < lineas.size(); ++i) {
            if (lineas.caja(i) == caja && fila-- == 0)
                return lineas.linea(i);
        }
        return {};
    }

    // "name: words around the match" of every result with a snippet, in order.
    QStringList fragmentos(const QString &consulta) const
    {
        QStringList vistos;
        // Split once and used twice: the same words that find the results also choose the text
        // around the match.
        const QStringList palabras = palabrasConsulta(consulta);
        for (const Coincidencia &c : indice.busca(palabras)) {
            const ResultadoBusqueda r = indice.resultado(c);
            const QString fragmento =
                fragmentoResultado(r.familia, r.articulo, lineas.at(r.familia).linea(r.entrada), palabras);
            // An empty snippet means that there is nothing to show beyond the name, so such a
            // result is left out of the list.
            if (!fragmento.isEmpty())
                vistos << resultado(c).nombre + QStringLiteral(": ") + fragmento;
        }
        return vistos;
    }

    // "name @ place" of every result, in order.
    QStringList busca(const QString &consulta) const
    {
        QStringList vistos;
        // Passes the query as typed, so the splitting into words inside the index is covered as
        // well.
        for (const Coincidencia &c : indice.busca(consulta)) {
            const ResultadoBusqueda r = resultado(c);
            vistos << r.nombre + QStringLiteral(" @ ") + r.lugar;
        }
        return vistos;
    }
};

} // namespace

// The slots ending in _data supply the rows for the test of the same name. Tests that only search
// share one static catalogue across their rows; the one that changes its catalogue builds its own.
class TestBusqueda : public QObject
{
    Q_OBJECT

private slots:
    void folding_data();
    void folding();
    void queryWords();
    void matchesAndOrder_data();
    void matchesAndOrder();
    void resultData();
    void snippet_data();
    void snippet();
    void resultSnippets_data();
    void resultSnippets();
    void badTexts_data();
    void badTexts();
    void textsBeyondLatin1();
    void reindexingReplacesAFamily();
    void smallIndex();
};

// Folding lowers the case and drops the accents, whether a letter carries its mark in one
// character or is followed by it. A text of nothing but marks folds to an empty one, and "Æ" only
// changes case.
void TestBusqueda::folding_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("plegado");
    QTest::newRow("accents and case") << QStringLiteral("Poción CÁÑAMO Über") << QStringLiteral("pocion canamo uber");
    QTest::newRow("a mark written apart") << QStringLiteral("n\u0303") << QStringLiteral("n");
    QTest::newRow("only accents") << QStringLiteral("\u0301\u0300\u0308") << QString();
    QTest::newRow("letters without a decomposition stay") << QStringLiteral("Æø") << QStringLiteral("æø");
}

void TestBusqueda::folding()
{
    QFETCH(QString, texto);
    QFETCH(QString, plegado);
    QCOMPARE(pliegaTexto(texto), plegado);
}

void TestBusqueda::queryWords()
{
    QCOMPARE(palabrasConsulta(QStringLiteral("  Daga\tPLATA\u0001x\n")),
             (QStringList{QStringLiteral("daga"), QStringLiteral("plata"), QStringLiteral("x")}));
    QVERIFY(palabrasConsulta(QString()).isEmpty());
    // The no-break space counts as a blank, so no empty word comes out of this.
    QVERIFY(palabrasConsulta(QStringLiteral(" \t \u00a0 ")).isEmpty());
    // Every Latin-1 character is found, in an article's text, by its own
    // folded form: the texts are folded through a table of them.
    QString todos;
    // Blanks and control characters are left out because they separate words and could not be
    // searched for.
    for (int i = 0x21; i < 256; ++i) {
        const QChar c{char16_t(i)};
        if (!c.isSpace() && c.category() != QChar::Other_Control)
            todos += c;
    }
    // The bar is taken out of the line, since it marks columns there, and the loop below skips it
    // for the same reason.
    std::map<Familia, QStringList> ficheros = {
        {Familia::accesorios, {QStringLiteral("Todo  ") + QString(todos).remove(u'|'), QStringLiteral("1|1|1|")}}};
    const Catalogo catalogo(ficheros);
    for (QChar c : std::as_const(todos)) {
        // A character that folds to nothing leaves no word to search for.
        if (c == u'|' || pliegaTexto(QStringView(&c, 1)).isEmpty())
            continue;
        // There is a single article, so one result means found; the message names the character
        // that failed.
        QVERIFY2(catalogo.busca(QString(c)).size() == 1, qPrintable(QString(c)));
    }
}

// The expected lists are in order, and the order is part of the test.
void TestBusqueda::matchesAndOrder_data()
{
    QTest::addColumn<QString>("consulta");
    QTest::addColumn<QStringList>("resultados");

    const QString daga = QStringLiteral("Daga de plata @ Armas › Filo");
    const QString dagaArrojadiza = QStringLiteral("Daga de plata @ Armas › Arrojadizas");
    const QString plataDaga = QStringLiteral("Plata daga rara @ Armas › Arrojadizas");
    const QString estuche = QStringLiteral("Estuche para daga @ Accesorios");
    const QString pocion = QStringLiteral("Poción de plata @ Accesorios");
    const QString cota = QStringLiteral("Cota de plata @ Armaduras");
    const QString carreta = QStringLiteral("Carreta de plata @ Transportes");
    const QString cuerda = QStringLiteral("Cuerda de cáñamo @ Accesorios");
    const QString arnicilla = QStringLiteral("Arnicilla @ Hierbas › Alivio aturdimiento");
    const QString canamiza = QStringLiteral("Cañamiza @ Hierbas › Veneno › Respiratorio");

    // Names that start with the first word, then names holding a word, then
    // the rest; each group in the tabs' order, then the file's.
    QTest::newRow("every word in any order")
        << QStringLiteral("daga plata") << QStringList{daga, dagaArrojadiza, plataDaga, cota};
    // Swapping the words changes only the first group: "Plata daga rara" starts with "plata" and
    // moves to the front, while "Cota de plata" stays last because "daga" is only in its
    // description.
    QTest::newRow("the same words the other way round")
        << QStringLiteral("plata daga") << QStringList{plataDaga, daga, dagaArrojadiza, cota};
    QTest::newRow("one word, three groups")
        << QStringLiteral("daga") << QStringList{daga, dagaArrojadiza, estuche, plataDaga, cota};
    QTest::newRow("accents and case ignored") << QStringLiteral("POCION") << QStringList{pocion};
    // The herb comes before the rope although its tab is later: its name starts with the word,
    // whereas the rope's only holds it.
    QTest::newRow("n finds ñ") << QStringLiteral("canam") << QStringList{canamiza, cuerda};
    QTest::newRow("accented query finds plain text") << QStringLiteral("pláta carreta") << QStringList{carreta};
    QTest::newRow("herb descriptions") << QStringLiteral("aturdimiento") << QStringList{arnicilla, canamiza};
    // In both herbs "día" is only in the second line of the description.
    QTest::newRow("second description line") << QStringLiteral("dia") << QStringList{arnicilla, canamiza};
    QTest::newRow("armour description") << QStringLiteral("anillas") << QStringList{cota};
    // A herb's name runs up to its first '|' with no blank after it.
    QTest::newRow("a word across the end of a name") << QStringLiteral("illa|-m") << QStringList{arnicilla};
    // The names with "plata" hold "at" and come first. In both herbs it occurs only in
    // "aturdimiento", outside the name, so they come last.
    QTest::newRow("past a name's end in the same word is not in the name")
        << QStringLiteral("at")
        << QStringList{pocion, daga, plataDaga, dagaArrojadiza, cota, carreta, arnicilla, canamiza};
    // The herb's line ends in a bar and its description starts with "Calma"; joined with nothing
    // between them they would match.
    QTest::newRow("no word runs from a line into its description") << QStringLiteral("|calma") << QStringList{};
    QTest::newRow("nor from one article into the next") << QStringLiteral("15mpocion") << QStringList{};
    // Its box column reads "Filo", not "FILO", and that difference in case is enough to leave it
    // in no box.
    QTest::newRow("a line in no box is never found") << QStringLiteral("oculta") << QStringList{};
    QTest::newRow("no match") << QStringLiteral("zzz") << QStringList{};
    QTest::newRow("one word matching, one not") << QStringLiteral("daga zzz") << QStringList{};
    QTest::newRow("empty") << QString() << QStringList{};
    QTest::newRow("all blank") << QStringLiteral("   \t ") << QStringList{};
}

void TestBusqueda::matchesAndOrder()
{
    QFETCH(QString, consulta);
    QFETCH(QStringList, resultados);
    // Static, so the catalogue is loaded and indexed once for all the rows; searching does not
    // change it.
    static const Catalogo catalogo;
    QCOMPARE(catalogo.busca(consulta), resultados);
}

void TestBusqueda::resultData()
{
    const Catalogo catalogo;
    const QList<Coincidencia> encontradas = catalogo.indice.busca(QStringLiteral("daga de plata"));
    QVERIFY(encontradas.size() >= 2);
    // Read straight from the index, without the name that Catalogo::resultado adds, as only the
    // position, the place and the article are checked.
    const ResultadoBusqueda filo = catalogo.indice.resultado(encontradas[0]);
    QCOMPARE(filo.familia, Familia::armas);
    QCOMPARE(filo.caja, 0);
    QCOMPARE(filo.fila, 0);
    QCOMPARE(textoPrecioArticulo(filo.articulo, filo.familia, Lugar::ciudad), QStringLiteral("12.0000 mo"));
    // The repeated name in "Arrojadizas", second line of its box, shows the first one's price.
    const ResultadoBusqueda repetida = catalogo.indice.resultado(encontradas[1]);
    QCOMPARE(repetida.caja, 4);
    // Rows are counted inside the box: "Plata daga rara" is row 0 of box 4, so the repeated dagger
    // is row 1, although its position in the file is 3.
    QCOMPARE(repetida.fila, 1);
    QCOMPARE(repetida.lugar, QStringLiteral("Armas › Arrojadizas"));
    // The pointers are compared, not the contents: both results must lead to the same record, the
    // first one with that name.
    QCOMPARE(repetida.articulo, filo.articulo);

    // By position, at the place asked.
    const ResultadoBusqueda cuerda = catalogo.resultado(catalogo.indice.busca(QStringLiteral("cuerda"))[0]);
    QCOMPARE(cuerda.familia, Familia::accesorios);
    QCOMPARE(cuerda.nombre, QStringLiteral("Cuerda de cáñamo"));
    // The second of the three prices in the fixture, "0.5|0.4|0.3|".
    QCOMPARE(textoPrecioArticulo(cuerda.articulo, cuerda.familia, Lugar::pueblo), QStringLiteral("0.4000 mo"));

    const ResultadoBusqueda veneno = catalogo.indice.resultado(catalogo.indice.busca(QStringLiteral("ahoga"))[0]);
    // "ahoga" occurs only in the second herb, which is the first row of its own box.
    QCOMPARE(veneno.caja, 20);
    QCOMPARE(veneno.fila, 0);
    QCOMPARE(veneno.articulo->desc1, QStringLiteral("Ahoga a quien la respira."));

    // The line a result names in file order is the one its box shows at its row.
    QCOMPARE(filo.entrada, 0);
    QCOMPARE(repetida.entrada, 3);
    QCOMPARE(veneno.entrada, 1);
    const QList<Coincidencia> todas = catalogo.indice.busca(QStringLiteral("a"));
    // Three accessories, four weapons, one armour, two herbs and one transport, all with an "a" in
    // their text.
    QCOMPARE(todas.size(), 11); // every line in a box
    for (const Coincidencia &c : todas) {
        const ResultadoBusqueda r = catalogo.indice.resultado(c);
        const LineasCarga &lineas = catalogo.lineas.at(r.familia);
        // Goes to the line by two routes, its position in the file and its row within the box,
        // which must agree for every result.
        QCOMPARE(lineas.linea(r.entrada), Catalogo::enCaja(lineas, r.caja, r.fila));
    }
    // One more than the results above: the weapon in no box counts towards the size although no
    // search returns it.
    QCOMPARE(catalogo.indice.size(), 12);
}

// A snippet keeps the text's own accents and case, and an ellipsis stands only at an end where
// something was cut.
void TestBusqueda::snippet_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("consulta");
    QTest::addColumn<QString>("fragmento");

    const QString largo = QStringLiteral("Hojas anchas y velludas de los prados altos, de raíz amarga que se "
                                         "hierve largo rato antes de tomarla con miel.");
    QTest::newRow("a short text, whole") << QStringLiteral("Raíz blanca y calcárea.") << QStringLiteral("raiz")
                                         << QStringLiteral("Raíz blanca y calcárea.");
    QTest::newRow("whole words around the match, cut at both ends")
        << largo << QStringLiteral("raiz")
        << QStringLiteral("…de los prados altos, de raíz amarga que se hierve largo rato antes de…");
    QTest::newRow("at the start") << largo << QStringLiteral("HOJAS")
                                  << QStringLiteral("Hojas anchas y velludas de los prados altos, de raíz…");
    QTest::newRow("at the end") << largo << QStringLiteral("miel") << QStringLiteral("…antes de tomarla con miel.");
    // The comma after "secos" is dropped before the ellipsis.
    QTest::newRow("the cut's punctuation dropped")
        << QStringLiteral("Raíz blanca y calcárea de los barrancos muy secos, pedregosos y del sur.")
        << QStringLiteral("raiz") << QStringLiteral("Raíz blanca y calcárea de los barrancos muy secos…");
    QTest::newRow("inside a word: the whole word")
        << QStringLiteral("Blanca y calcáreas.") << QStringLiteral("carea") << QStringLiteral("Blanca y calcáreas.");
    // "prados" comes earlier in the text than "miel", so it is the centre of the snippet although
    // it is the second word of the query.
    QTest::newRow("the first of the words in the text")
        << largo << QStringLiteral("miel prados")
        << QStringLiteral("…y velludas de los prados altos, de raíz amarga que se hierve largo rato…");
    QTest::newRow("blanks run together") << QStringLiteral("   4 h   0.5 kg \t     Frasco  de barro  ")
                                         << QStringLiteral("barro") << QStringLiteral("4 h 0.5 kg Frasco de barro");
    // Characters whose folded form is shorter or longer than they are.
    QTest::newRow("a mark written apart")
        << QStringLiteral("Cuerda de can\u0303amo trenzada") << QStringLiteral("canamo")
        << QStringLiteral("Cuerda de can\u0303amo trenzada");
    // The match ends on a letter whose mark was written apart, or has one inside it; the cut must
    // not leave the mark behind.
    QTest::newRow("a mark written apart, after the match")
        << QStringLiteral("Soga de cen\u0303o") << QStringLiteral("ceno") << QStringLiteral("Soga de cen\u0303o");
    // Each syllable puts positions in the folded text two characters ahead of the original, so a
    // match used without mapping it back would point well past "plata".
    QTest::newRow("a syllable that folds to three characters before the match")
        << QStringLiteral("한 한 한 한 한 한 한 한 한 한 한 한 한 한 한 한 daga de plata") << QStringLiteral("plata")
        << QStringLiteral("…한 한 한 한 한 한 한 한 daga de plata");
    // The query is the folded syllable, three characters that do not appear as such in the text;
    // the snippet must still show the whole word.
    QTest::newRow("a syllable found by what it folds to")
        << QStringLiteral("palabra 한글 otra") << pliegaTexto(u"글") << QStringLiteral("palabra 한글 otra");
    // The dagger sign takes two UTF-16 units, which must stay together and keep the positions
    // after it right.
    QTest::newRow("a surrogate pair before the match")
        << QStringLiteral("🗡 daga de plata") << QStringLiteral("plata") << QStringLiteral("🗡 daga de plata");
    QTest::newRow("beyond Latin-1") << QStringLiteral("Œuvre de cañamo") << QStringLiteral("œuvre")
                                    << QStringLiteral("Œuvre de cañamo");
    QTest::newRow("not there") << largo << QStringLiteral("xilofono") << QString();
    QTest::newRow("empty text") << QString() << QStringLiteral("raiz") << QString();
}

void TestBusqueda::snippet()
{
    QFETCH(QString, texto);
    QFETCH(QString, consulta);
    QFETCH(QString, fragmento);
    // The :: is needed because the fetched variable has the function's name and hides it here.
    QCOMPARE(::fragmento(texto, palabrasConsulta(consulta)), fragmento);
}

void TestBusqueda::resultSnippets_data()
{
    QTest::addColumn<QString>("consulta");
    QTest::addColumn<QStringList>("fragmentos");

    // The daggers have both words in their names and give no snippet; only the armour needs its
    // description to explain the match.
    QTest::newRow("every word in the name: none")
        << QStringLiteral("daga plata")
        << QStringList{QStringLiteral("Cota de plata: Anillas de plata, daga no la atraviesa")};
    // The two description lines are shown as one text, with a blank between them.
    QTest::newRow("a herb's two description lines")
        << QStringLiteral("ahoga")
        << QStringList{QStringLiteral("Cañamiza: Ahoga a quien la respira. Deja aturdimiento de un…")};
    // "arnicilla" is already visible in the name, so the snippet is built around "dosis".
    QTest::newRow("the word outside the name")
        << QStringLiteral("arnicilla dosis")
        << QStringList{QStringLiteral("Arnicilla: …el aturdimiento. Una dosis al día.")};
    // The name is taken off the front of the line, and the runs of blanks between columns shrink
    // to one.
    QTest::newRow("an accessory's columns")
        << QStringLiteral("frasco") << QStringList{QStringLiteral("Poción de plata: - 0.1 kg Frasco")};
    // The herb's last column, "Aturdimiento", is not shown; it is the one that decides its box,
    // which the place already tells.
    QTest::newRow("a herb's columns, when not in its description")
        << QStringLiteral("mascar") << QStringList{QStringLiteral("Arnicilla: -m-M-5|Hoja|Mascar|5")};
    // Here too the name and the last column, "PROYECTIL", are left out.
    QTest::newRow("a weapon's columns") << QStringLiteral("2/3")
                                        << QStringList{QStringLiteral("Ballesta ligera: 2|2/3|30|+0|01")};
}

void TestBusqueda::resultSnippets()
{
    QFETCH(QString, consulta);
    QFETCH(QStringList, fragmentos);
    static const Catalogo catalogo;
    QCOMPARE(catalogo.fragmentos(consulta), fragmentos);
}

void TestBusqueda::badTexts_data()
{
    QTest::addColumn<QString>("consulta");
    QTest::addColumn<int>("resultados");
    QString pegado;
    // Repeats the alphabet without a blank, so it is a single word of 1,000 characters.
    for (int i = 0; i < 1000; ++i)
        pegado += QChar(char16_t(u'a' + i % 26));
    QTest::newRow("1,000 pasted characters") << pegado << 0;
    // The same five results as "daga" alone: the blanks add no words.
    QTest::newRow("1,000 blanks and one word") << QString(1000, u' ') + QStringLiteral("daga") << 5;
    // Split into "daga" and "plata", which gives the four results of that query.
    QTest::newRow("control characters split words") << QStringLiteral("\u0001daga\u0007\u001bplata\u007f") << 4;
    QTest::newRow("seventy words") << QStringLiteral("daga ").repeated(70) << 5;
    // Words past the sixty-fourth still count: if the query were cut there, this would give the
    // five results of "daga".
    QTest::newRow("the sixty-fifth word found nowhere")
        << QStringLiteral("daga ").repeated(64) + QStringLiteral("zzz") << 0;
    QTest::newRow("only control characters") << QStringLiteral("\u0000\u0001\u0002") << 0;
    QTest::newRow("a lone high surrogate") << QString(QChar(char16_t(0xd800))) << 0;
    // With no blank between them the surrogate belongs to the word, so not even "daga" is found.
    QTest::newRow("a lone low surrogate after a word") << QStringLiteral("daga") + QChar(char16_t(0xdc00)) << 0;
    // Here it is a word of its own, and as every word has to match, there are no results.
    QTest::newRow("a word, a lone surrogate") << QStringLiteral("daga ") + QChar(char16_t(0xdfff)) << 0;
    // Folding leaves no word at all, and that finds nothing rather than everything.
    QTest::newRow("only accents") << QStringLiteral("\u0301\u0301 \u0303") << 0;
    QTest::newRow("beyond Latin-1") << QStringLiteral("дага 🗡") << 0;
}

void TestBusqueda::badTexts()
{
    QFETCH(QString, consulta);
    QFETCH(int, resultados);
    static const Catalogo catalogo;
    QCOMPARE(catalogo.busca(consulta).size(), resultados);
}

void TestBusqueda::textsBeyondLatin1()
{
    // "Œ" (0x8C in code page 1252) folds to "œ", beyond Latin-1: found all
    // the same.
    QByteArray cosas = fichero({QStringLiteral("Vela  0 asaltos"), QStringLiteral("1|1|1|")});
    // These bytes are added by hand because toLatin1 has no "Œ". The literal is split after \xf1
    // because the "a" that follows is a hexadecimal digit and would be read as part of the escape.
    cosas += QByteArray("\x8cuvre de ca\xf1"
                        "amo  1 kg\r\n2|2|2|\r\n");
    ListaArticulos lista;
    const LineasCarga lineas = cargaDatos(Familia::accesorios, cosas, lista).lineas;
    IndiceBusqueda indice;
    indice.indexa(Familia::accesorios, lista, lineas);
    // The last query has only plain characters: they must be found in a text that also holds one
    // beyond Latin-1.
    for (const QString &consulta : {QStringLiteral("œuvre"), QStringLiteral("Œ canamo"), QStringLiteral("1 kg")}) {
        const QList<Coincidencia> encontradas = indice.busca(consulta);
        QCOMPARE(encontradas.size(), 1);
        // The second article of the file, so row 1; the candle at row 0 has to be passed over.
        QCOMPARE(indice.resultado(encontradas[0]).fila, 1);
    }
    QCOMPARE(nombreResultado(Familia::accesorios, lineas.linea(1)), QStringLiteral("Œuvre de cañamo"));
    // The article that fits in Latin-1 is found as before, next to one that does not.
    QCOMPARE(indice.busca(QStringLiteral("vela")).size(), 1);
    // The ligature stays one letter and is not spelled out as "oe".
    QCOMPARE(indice.busca(QStringLiteral("oeuvre")).size(), 0);
}

void TestBusqueda::reindexingReplacesAFamily()
{
    Catalogo catalogo;
    QCOMPARE(catalogo.busca(QStringLiteral("carreta")).size(), 1);
    ListaArticulos &transportes = catalogo.listas[Familia::transportes];
    LineasCarga &lineas = catalogo.lineas[Familia::transportes];
    // Loaded into the same list and lines that the index already knows, so indexa has to follow
    // before the next search; until then the index describes the old file.
    lineas =
        cargaDatos(Familia::transportes, fichero({QStringLiteral("Mula  50"), QStringLiteral("1|2|3|")}), transportes)
            .lineas;
    catalogo.indice.indexa(Familia::transportes, transportes, lineas);
    QCOMPARE(catalogo.busca(QStringLiteral("carreta")), QStringList{});
    QCOMPARE(catalogo.busca(QStringLiteral("mula")), QStringList{QStringLiteral("Mula @ Transportes")});
    // The other families keep their entries: the same five results as in the full catalogue.
    QCOMPARE(catalogo.busca(QStringLiteral("daga")).size(), 5);
    // Empties the index alone; the lists and lines of the catalogue are left as they are.
    catalogo.indice.vacia();
    QCOMPARE(catalogo.busca(QStringLiteral("daga")).size(), 0);
    QCOMPARE(catalogo.indice.size(), 0);
}

void TestBusqueda::smallIndex()
{
    // Column blanks are kept as one and Latin-1 text takes a byte a character.
    QStringList cosas;
    for (int i = 0; i < 1000; ++i)
        cosas << QStringLiteral("Cuerda de cáñamo %1                      2 kg").arg(i) << QStringLiteral("1|1|1|");
    const Catalogo catalogo({{Familia::accesorios, cosas}});
    // The folded line has 26 characters with its line end, using a three-digit number as the
    // longest case, so 26,000 bytes for the texts.
    const qsizetype texto = qsizetype(QStringLiteral("cuerda de canamo 999 2 kg\n").size()) * 1000;
    // The bound is 26,000 + 24,000 + 4,096 = 54,096 bytes, which allows 24 bytes an article and
    // some slack. At two bytes a character the texts alone would take about 52,000 and leave
    // almost nothing for the rest.
    QVERIFY2(catalogo.indice.memoria() < texto + 1000 * 24 + 4096,
             qPrintable(QString::number(catalogo.indice.memoria())));
}

// Runs without an application object, so the tests here cannot rely on an event loop or on
// anything that needs one.
QTEST_APPLESS_MAIN(TestBusqueda)
#include "tst_busqueda.moc"
