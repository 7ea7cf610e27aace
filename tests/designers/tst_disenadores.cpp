/*
 * Drives the weapon designer and the armour designer through their own controls, and checks their
 * layout, description lines, prices and what survives closing and reopening. A test builds its own
 * Ventanas; apart from controles(), the tests then hand abre() a body that runs while the designer
 * stands open in its modal loop. Inside the body, haz() plays short textual steps, and lineas()
 * and precioFinal() read back what the window shows. Checks that fail in a body leave that body
 * alone, so abre() still closes the window and the test function goes on after it.
 */
#include "vendal3.h"
#include "vendal4.h"
#include "vendal5.h"
#include "vendal6.h"
#include "manejo.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QTest>
#include <QTimer>

#include <functional>

// Selects which designer a data row is for. It stands outside the unnamed namespace because
// Q_DECLARE_METATYPE has to name it at global scope, and that declaration is what lets the enum be
// a column type for addColumn() and QFETCH.
enum class Disenador { Armas, Armaduras };
Q_DECLARE_METATYPE(Disenador)

namespace {

// The windows a designer works with, as the program creates them.
struct Ventanas
{
    // The order of these members matters: members are built in the order of declaration, and armas
    // and armaduras are constructed from compra and venta, so the dialogs to buy and sell must
    // come first. Destruction runs the other way round, so the designers go before the dialogs
    // they were given.
    TForm3 compra;
    TForm4 venta;
    TForm5 armas{compra, venta};
    TForm6 armaduras{compra, venta};

    // Returns the common base QDialog, so one test body can serve both designers and find its
    // controls by object name. The entry routines differ by type, which is why abre() goes to the
    // members directly for them.
    QDialog &de(Disenador d)
    {
        if (d == Disenador::Armas)
            return armas;
        return armaduras;
    }
};

// Opens a designer as the viewer does (entry routine, then the modal display),
// runs the body while it is open and closes it afterwards.
void abre(Ventanas &v, Disenador d, Real precio, const std::function<void(QDialog &)> &cuerpo)
{
    // The entry routine has to run before exec(): it takes the base price and sets up the design
    // that the body then finds. The reopening tests call abre() twice on one Ventanas, so the
    // second call meets a window that has already been used.
    QDialog &ventana = v.de(d);
    if (d == Disenador::Armas)
        v.armas.iniform5(precio);
    else
        v.armaduras.iniprecio(precio);
    // Queued before exec() because exec() blocks until the dialog closes; the zero timer fires as
    // soon as the dialog's own event loop runs. The captures by reference hold because this
    // function is still waiting in exec() at that time. A check that fails in cuerpo returns from
    // cuerpo only, so close() is still reached and exec() can end. A body may also close the
    // window itself, as the reopening tests do.
    QTimer::singleShot(0, &ventana, [&] {
        cuerpo(ventana);
        ventana.close();
    });
    // Returns once the body has run and the window is closed, so whatever the body wrote to the
    // caller's variables can be read right after abre().
    ventana.exec();
}

QComboBox &combo(const QWidget &ventana, const QString &nombre)
{
    return control<QComboBox>(ventana, nombre);
}

QListWidget &lista(const QWidget &ventana, const char *nombre)
{
    return control<QListWidget>(ventana, QString::fromLatin1(nombre));
}

QStringList textosDe(const QListWidget &l)
{
    QStringList textos;
    for (int i = 0; i < l.count(); ++i)
        textos << l.item(i)->text();
    return textos;
}

// The description of the design, from ListBox1. The tests rely on its order: entry 0 is the
// material, entry 1 the weight, and the added properties follow from entry 2, so a design with one
// property has three lines.
QStringList lineas(const QWidget &ventana)
{
    return textosDe(lista(ventana, "ListBox1"));
}

// The whole text of the field, with four decimals and the unit, for example "2500.0000 mo".
// Comparing the text checks the formatting along with the amount.
QString precioFinal(const QWidget &ventana)
{
    return edit(ventana, "preciofinal").text();
}

void eligePropiedad(const QWidget &ventana, int fila)
{
    // A real click instead of setCurrentRow(): setting the row that is already current would
    // signal nothing, while seleccionarPropiedad() needs a second selection of the same property
    // to take effect.
    QListWidget &l = lista(ventana, "ListBox2");
    QListWidgetItem *item = l.item(fila);
    // A row outside the list has no item. The failed check returns from this helper and marks the
    // test as failed, but the caller carries on with its next step.
    QVERIFY(item);
    // The click goes to a position in the viewport, so the row has to be in view first. ListBox2
    // is 113 pixels high with rows of 14, so about eight of the weapon designer's 24 properties
    // show at a time.
    l.scrollToItem(item);
    QTest::mouseClick(l.viewport(), Qt::LeftButton, {}, l.visualItemRect(item).center());
}

// Types a text key by key, letters beyond ASCII included.
void teclas(QWidget &campo, const QString &texto)
{
    for (const QChar c : texto) {
        // The char form of keyClick() takes ASCII only. Other letters, such as those of "ñáéíó",
        // go in as a key event that carries the text itself with an unknown key code.
        if (c.unicode() < 128)
            QTest::keyClick(&campo, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, &campo, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Replaces the text of Edit1. A sign is typed last, in front of the digits, so
// that the weapon designer's check lets "-3" through as a user gets it in.
void escribe(const QWidget &ventana, const QString &texto)
{
    QLineEdit &campo = edit(ventana, "Edit1");
    // Select everything and delete it, so the field passes through the empty text. With an empty
    // texto nothing is typed afterwards and the field stays empty, which is what the step "Edit1="
    // is for.
    QTest::keyClick(&campo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&campo, Qt::Key_Backspace);
    // For "-3" the field goes "3", then the cursor moves to the start, then "-3": a whole number
    // after each key. Typed from left to right, the lone "-" would be replaced by "1" in the
    // weapon designer and the field would end as "13", as edit1_data() expects.
    if (texto.startsWith(u'-') || texto.startsWith(u'+')) {
        teclas(campo, texto.mid(1));
        QTest::keyClick(&campo, Qt::Key_Home);
        teclas(campo, texto.left(1));
    } else {
        teclas(campo, texto);
    }
}

// Steps of a row: "#n" selects property n, "Edit1=text" types into Edit1,
// "name=i" selects item i of a drop-down list, any other name is clicked.
void haz(const QWidget &ventana, const QStringList &pasos)
{
    // The steps run in the order given, and the order counts: selecting a property sets Edit1 back
    // to "1", so "#2" has to come before "Edit1=10". Indexes are zero-based, so "veces=1" picks
    // the item "2" and "#10" the eleventh property.
    for (const QString &paso : pasos) {
        if (paso.startsWith(u'#')) {
            // For example, "#14" becomes row 14 of ListBox2, which is "Objeto diario" in the
            // weapon designer; the armour designer has the same property in row 3.
            eligePropiedad(ventana, paso.mid(1).toInt());
        } else if (const qsizetype igual = paso.indexOf(u'='); igual > 0) {
            // Splits at the first "=": "ComboBox4=2" gives the name "ComboBox4" and index 2. Edit1
            // is the one text field handled here; other names must be those of drop-down lists.
            // The index is set directly, so a list can be changed while it is hidden.
            const QString nombre = paso.left(igual);
            if (nombre == u"Edit1")
                escribe(ventana, paso.mid(igual + 1));
            else
                combo(ventana, nombre).setCurrentIndex(paso.mid(igual + 1).toInt());
        } else {
            // Covers buttons, check boxes and single radio buttons. A radio button is named after
            // its group and its position, so "peso_1" is the second choice of peso.
            pulsa(ventana, paso);
        }
    }
}

QStringList items(const QWidget &ventana, const QString &grupo)
{
    QStringList textos;
    for (const QRadioButton *boton : radios(ventana, grupo))
        textos << boton->text();
    return textos;
}

QStringList itemsDe(const QComboBox &c)
{
    QStringList textos;
    for (int i = 0; i < c.count(); ++i)
        textos << c.itemText(i);
    return textos;
}

// The controls of the window that show, by name.
QStringList visibles(const QWidget &ventana)
{
    // Direct children only, so the radio buttons inside a group are not listed, just the group.
    // The names that come back therefore share one coordinate system, which the overlap check in
    // nadaRecortado() depends on.
    QStringList nombres;
    const auto hijos = ventana.findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (const QWidget *w : hijos) {
        // isVisibleTo() asks whether the control would show if the window did, so the answer comes
        // from the control's own hidden state and not from whether the window is on screen.
        if (w->isVisibleTo(&ventana))
            nombres << w->objectName();
    }
    // Sorted so that it can be compared with a sorted list of expected names whatever the order in
    // which the controls were created.
    nombres.sort();
    return nombres;
}

// The positions in this list are the numbers behind the "#n" steps of the weapon rows. Inserting
// or moving an entry shifts those steps, so "#2" here is "Modificador a FHE" and "#23" is "Cambio
// de forma".
QStringList propiedadesArmas()
{
    return {"Crítico adicional",
            "Crítico adicional con la misma tirada",
            "Modificador a FHE",
            "Reducción de pifia",
            "Reducción de la penalización al alcance",
            "Incrementar alcance",
            "Retorno volando",
            "Retorno via portal",
            "Exterminadora de criatura específica",
            "Exterminadora de un tipo de criatura",
            "Objeto sagrado",
            "Almacenamiento de hechizos",
            "Libera una mano",
            "Libera dos manos",
            "Objeto diario",
            "Sumador",
            "Multiplicador",
            "Alcance para armas de no alcance",
            "Aumento bonificacion caracteristicas",
            "Bonificación de caracteristica fija",
            "Aumento nivel magia (todas las listas)",
            "Aumento nivel magia (tipo de hechizo)",
            "Aumento nivel magia (una lista)",
            "Cambio de forma"};
}

// The same role for the armour designer, with its own numbering: "Modificador a FHE" is row 1 here
// and row 2 in the weapon list, and "Objeto diario" is row 3 instead of 14. Tests shared by both
// designers have to choose the row by designer.
QStringList propiedadesArmaduras()
{
    return {"Negacion críticos",
            "Modificador a FHE",
            "Almacenamiento de hechizos",
            "Objeto diario",
            "Sumador",
            "Multiplicador",
            "Aumento bonificacion caracteristicas",
            "Bonificación de caracteristica fija",
            "Aumento nivel magia (todas las listas)",
            "Aumento nivel magia (tipo de hechizo)",
            "Aumento nivel magia (una lista)",
            "Protege como otra cosa"};
}

// Counts 1 to 20 and then jumps, 23 items in all. Up to 20 the index is the level minus one, so
// index 10 is level 11; after that index 20 is 25, index 21 is 30 and index 22 is 50.
QStringList niveles()
{
    QStringList n;
    for (int i = 1; i <= 20; ++i)
        n << QString::number(i);
    return n << "25"
             << "30"
             << "50";
}

// One expected control: its object name, its place relative to the window and the text it carries.
struct Lugar
{
    const char *nombre;
    QRect sitio;
    // nullptr skips the text check, while "" is a real expectation: the groups Sumador and por
    // must have an empty title. Use a text for labels, group boxes and buttons only, since
    // controles() reads no other kind.
    const char *texto; // caption, title or text; nullptr where there is none
};

// Several entries share a place on purpose, for example Edit1, ComboBox4 and ComboBox5 at 352,
// 136: they are the inputs of different properties and are not shown together. nadaRecortado()
// checks that for each property.
const QList<Lugar> lugaresArmas = {
    {"Label1", {24, 24, 57, 16}, "Material:"},
    {"ComboBox1", {88, 16, 217, 24}, nullptr},
    {"peso", {328, 8, 137, 73}, "Peso"},
    {"ComboBox3", {480, 40, 89, 24}, nullptr},
    {"ComboBox2", {480, 56, 89, 24}, nullptr},
    {"Label2", {24, 64, 192, 16}, "Multiplicador del precio base:"},
    {"multiplicador", {224, 56, 81, 24}, nullptr},
    {"Label4", {16, 104, 205, 16}, "Propiedades de encantamiento:"},
    {"ListBox2", {16, 128, 217, 113}, nullptr},
    {"Label5", {280, 144, 70, 16}, "Severidad:"},
    {"Label6", {264, 144, 80, 16}, "Modificador:"},
    {"Label7", {272, 144, 72, 16}, "Reducción:"},
    {"Label8", {240, 144, 107, 16}, "% incrementado:"},
    {"Label9", {240, 144, 110, 16}, "Alcance Máximo:"},
    {"Label10", {312, 144, 38, 16}, "Nivel:"},
    {"Label13", {264, 144, 84, 16}, "Bonificación:"},
    {"Label14", {256, 144, 88, 16}, "Nº de formas:"},
    {"ComboBox4", {352, 136, 41, 24}, nullptr},
    {"Edit1", {352, 136, 49, 24}, nullptr},
    {"ComboBox5", {352, 136, 41, 24}, nullptr},
    {"Reino", {240, 120, 121, 81}, "Reino"},
    {"Sumador", {368, 120, 57, 105}, ""},
    {"por", {368, 120, 57, 105}, ""},
    {"Label12", {392, 128, 38, 16}, "Nivel:"},
    {"nivel", {440, 120, 41, 24}, nullptr},
    {"Label11", {392, 160, 43, 16}, "Veces:"},
    {"veces", {440, 152, 41, 24}, nullptr},
    {"tam", {432, 120, 169, 73}, "Tamaño"},
    {"Tipo", {376, 176, 113, 49}, "Tipo"},
    {"inteligente", {256, 208, 97, 17}, "Inteligente"},
    {"Button2", {344, 232, 169, 33}, "&Añadir propiedad"},
    {"Label3", {16, 248, 162, 16}, "Caracteristicas del arma:"},
    {"ListBox1", {16, 272, 585, 57}, nullptr},
    {"Label15", {24, 352, 45, 16}, "Precio:"},
    {"preciofinal", {72, 344, 201, 24}, nullptr},
    {"Button3", {296, 336, 89, 33}, "&Comprar"},
    {"Button4", {400, 336, 89, 33}, "&Vender"},
    {"Button1", {504, 336, 89, 33}, "&Exit"},
};

// The same names do not mean the same use in both windows. ComboBox4 holds severity letters in the
// weapon designer and spell levels here, and Label5 reads "Severidad:" there and "% negación:"
// here. ComboBox5 and Tipo exist in the weapon designer alone.
const QList<Lugar> lugaresArmaduras = {
    {"Label1", {24, 24, 57, 16}, "Material:"},
    {"ComboBox1", {88, 16, 217, 24}, nullptr},
    {"peso", {328, 8, 137, 73}, "Peso"},
    {"ComboBox3", {480, 40, 89, 24}, nullptr},
    {"ComboBox2", {480, 56, 89, 24}, nullptr},
    {"Label2", {24, 64, 192, 16}, "Multiplicador del precio base:"},
    {"multiplicador", {224, 56, 81, 24}, nullptr},
    {"Label4", {16, 104, 205, 16}, "Propiedades de encantamiento:"},
    {"ListBox2", {16, 128, 217, 113}, nullptr},
    {"Label5", {272, 136, 78, 16}, "% negación:"},
    {"Label6", {264, 136, 80, 16}, "Modificador:"},
    {"Label7", {312, 136, 38, 16}, "Nivel:"},
    {"Label8", {240, 136, 106, 16}, "Peso (en libras):"},
    {"Label13", {264, 136, 84, 16}, "Bonificación:"},
    {"Edit1", {352, 128, 49, 24}, nullptr},
    {"ComboBox4", {352, 128, 41, 24}, nullptr},
    {"Reino", {240, 120, 121, 81}, "Reino"},
    {"Sumador", {368, 120, 57, 105}, ""},
    {"por", {368, 120, 57, 105}, ""},
    {"Label12", {392, 128, 38, 16}, "Nivel:"},
    {"nivel", {440, 120, 41, 24}, nullptr},
    {"Label11", {392, 160, 43, 16}, "Veces:"},
    {"veces", {440, 152, 41, 24}, nullptr},
    {"tam", {432, 136, 169, 81}, "Tamaño"},
    {"inteligente", {256, 208, 97, 17}, "Inteligente"},
    {"Button2", {344, 232, 169, 33}, "&Añadir propiedad"},
    {"Label3", {16, 248, 167, 16}, "Caracteristicas armadura:"},
    {"ListBox1", {16, 272, 585, 57}, nullptr},
    {"Label15", {24, 352, 45, 16}, "Precio:"},
    {"preciofinal", {72, 344, 201, 24}, nullptr},
    {"Button3", {296, 336, 89, 33}, "&Comprar"},
    {"Button4", {400, 336, 89, 33}, "&Vender"},
    {"Button1", {504, 336, 89, 33}, "&Exit"},
};

// The material list of both designers, where a design starts at index 4, " +0 Hierro". One-digit
// bonuses have a leading blank that belongs to the text, which is why the expected description
// reads "Bonificación de  +0 Hierro" with two blanks.
const QStringList materiales = {
    "-50 Piedra",
    "-30 Madera",
    "-20 Hueso",
    "-10 Bronce",
    " +0 Hierro",
    " +5 Acero bajo (I)",
    "+10 Acero alto (II)",
    "+15 Aleación blanca",
    "+20 Aleación negra",
    " +5 Hierro encantado",
    "+10 Acero encantado I",
    "+15 Acero encantado II",
    "+20 Aleación de Mithril",
    "+25 Laen",
    "+30 Eog",
};

} // namespace

// The test runner calls each private slot once for each row of the slot with the same name plus
// "_data", or once if there is none. The tests make a new Ventanas on each call, so no design
// carries over from one row to another; state is kept across openings only inside a test that
// opens twice.
class TestDisenadores : public QObject
{
    Q_OBJECT

private slots:
    void controles_data();
    void controles();
    void nadaRecortado_data();
    void nadaRecortado();
    void ejemploArma_data();
    void ejemploArma();
    void ejemploArmadura();
    void primeraApertura();
    void propiedades_data();
    void propiedades();
    void entradasPorPropiedad_data();
    void entradasPorPropiedad();
    void edit1_data();
    void edit1();
    void seleccionarPropiedad_data();
    void seleccionarPropiedad();
    void reaperturaArma_data();
    void reaperturaArma();
    void reaperturaArmadura_data();
    void reaperturaArmadura();
    void iniprecioSoloGuarda();
    void comprarVender_data();
    void comprarVender();
    void mnemonicos_data();
    void mnemonicos();

private:
    // Outside the slots section, so that the runner does not take it for a test of its own.
    void disenadores();
};

// The common data table for tests that run once for each designer and need nothing else; their
// "_data" slots just call it.
void TestDisenadores::disenadores()
{
    QTest::addColumn<Disenador>("disenador");
    QTest::newRow("weapon") << Disenador::Armas;
    QTest::newRow("armour") << Disenador::Armaduras;
}

void TestDisenadores::controles_data()
{
    disenadores();
}

// Checks the windows as they are built, with no entry routine and no display, so what it sees is
// the start state and nothing set by opening.
void TestDisenadores::controles()
{
    QFETCH(Disenador, disenador);
    const bool armas = disenador == Disenador::Armas;
    Ventanas v;
    const QDialog &d = v.de(disenador);
    const QSize tamano = armas ? QSize(608, 379) : QSize(607, 377);
    QCOMPARE(d.objectName(), armas ? QStringLiteral("Form5") : QStringLiteral("Form6"));
    QCOMPARE(d.windowTitle(), armas ? QStringLiteral("Armas mágicas") : QStringLiteral("Armaduras mágicas"));
    QCOMPARE(d.size(), tamano);
    // Minimum and maximum equal to the size means that the user cannot resize the window, so the
    // fixed places in the tables hold.
    QCOMPARE(d.minimumSize(), tamano);
    QCOMPARE(d.maximumSize(), tamano);
    QVERIFY(!d.isVisible());

    // Every control in its place with its caption, and nothing else.
    const QList<Lugar> &lugares = armas ? lugaresArmas : lugaresArmaduras;
    QStringList nombres;
    for (const Lugar &l : lugares) {
        const QString n = QString::fromLatin1(l.nombre);
        nombres << n;
        const auto &w = control<QWidget>(d, n);
        // The places in the table are relative to the window, so the control must be a direct
        // child; inside a group its geometry would count from the group.
        QCOMPARE(w.parentWidget(), &d);
        QVERIFY2(w.geometry() == l.sitio, l.nombre);
        if (!l.texto)
            continue;
        const QString texto = QString::fromUtf8(l.texto);
        // The kind of control decides where its text is found. The last branch takes for granted
        // that what is neither a label nor a group box is a button.
        if (auto *e = qobject_cast<const QLabel *>(&w))
            QCOMPARE(e->text(), texto);
        else if (auto *g = qobject_cast<const QGroupBox *>(&w))
            QCOMPARE(g->title(), texto);
        else
            QCOMPARE(qobject_cast<const QAbstractButton *>(&w)->text(), texto);
    }
    // The other direction of the comparison: the loop above finds a control missing from the
    // window, and this list finds one that the table does not name. Both lists are sorted because
    // creation order is of no interest.
    QStringList hijos;
    for (const QWidget *w : d.findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        hijos << w->objectName();
    nombres.sort();
    hijos.sort();
    QCOMPARE(hijos, nombres);

    // Drop-down lists: pick only, items as they stand.
    const QStringList letras = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"};
    QList<QPair<QString, QStringList>> listas = {
        {"ComboBox1", materiales},
        {"ComboBox3", {"120%", "140%", "160%"}},
        {"ComboBox2", {"95%-100%", "80%-94%", "60%-79%", "40%-59%", "20%-39%", "0%-19%"}},
        {"ComboBox4", armas ? letras : niveles()},
        {"nivel", niveles()},
        {"veces", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}},
    };
    // The weapon designer keeps its spell levels in a list of their own, since ComboBox4 is taken
    // by the severity letters.
    if (armas)
        listas.append({"ComboBox5", niveles()});
    for (const auto &[n, esperados] : listas) {
        QCOMPARE(itemsDe(combo(d, n)), esperados);
        QVERIFY2(!combo(d, n).isEditable(), qPrintable(n));
    }
    // Counts the lists in the window, seven for weapons and six for armour, so a list added to the
    // program without an entry here makes the test fail.
    QCOMPARE(d.findChildren<QComboBox *>().size(), listas.size());

    // Radio groups with the program's start selections.
    QList<std::tuple<QString, QStringList, int>> grupos = {
        {"peso", {"Peso normal", "Aumentar Peso", "Disminuir peso"}, 0},
        {"Reino", {"Esencia", "Canalización", "Mentalismo", "Varios reinos"}, 0},
        {"Sumador", {"+1", "+2", "+3", "+4", "+5", "+6"}, 0},
        {"por", {"x2", "x3", "x4", "x5", "x6"}, 0},
        {"tam",
         armas ? QStringList{"Mas de 1,5 m", "Entre 1,5 m y 0,75 m", "Entre 0,3 m y 0,75 m"}
               : QStringList{"Mas de 1,5 m", "Entre 0,75 m y 1,5 m", "Entre 0,3 m y 0,75 m", "Menos de 0,3 m"},
         1},
    };
    if (armas)
        grupos.append({"Tipo", {"A 2 manos", "A una mano"}, 1});
    for (const auto &[grupo, esperados, inicial] : grupos) {
        QCOMPARE(items(d, grupo), esperados);
        QCOMPARE(elegido(d, grupo), inicial);
        // The radio buttons must be direct children of their group box, because nadaRecortado()
        // checks their geometry against the parent's rectangle.
        for (const QRadioButton *b : control<QGroupBox>(d, grupo).findChildren<QRadioButton *>())
            QCOMPARE(b->parentWidget()->objectName(), grupo);
    }
    QCOMPARE(d.findChildren<QGroupBox *>().size(), grupos.size());
    QVERIFY(!control<QCheckBox>(d, "inteligente").isChecked());

    QCOMPARE(textosDe(lista(d, "ListBox2")), armas ? propiedadesArmas() : propiedadesArmaduras());
    QCOMPARE(edit(d, "Edit1").maxLength(), 5);
    QVERIFY(edit(d, "Edit1").isEnabled());
    QVERIFY(!edit(d, "Edit1").isReadOnly());
    // Both fields show results: they cannot be edited, and the Tab key passes them by on its way
    // through the inputs.
    for (const char *resultado : {"multiplicador", "preciofinal"}) {
        QVERIFY2(edit(d, resultado).isReadOnly(), resultado);
        QVERIFY2(!(edit(d, resultado).focusPolicy() & Qt::TabFocus), resultado);
    }

    // The lists: 11-pixel Arial-metric text, 14-pixel rows.
    for (const char *n : {"ListBox2", "ListBox1"}) {
        // The font is checked by family and pixel size because the width checks in nadaRecortado()
        // measure text with it; another font would make those measurements mean something else.
        const QListWidget &l = lista(d, n);
        QCOMPARE(l.font().family(), QStringLiteral("Liberation Sans"));
        QCOMPARE(l.font().pixelSize(), 11);
    }
    QCOMPARE(lista(d, "ListBox2").visualItemRect(lista(d, "ListBox2").item(0)).height(), 14);

    // Whatever takes input can be told apart by a screen reader.
    for (QWidget *w : d.findChildren<QWidget *>()) {
        // Goes through nested children too, so the radio buttons in the groups are included, while
        // labels, group boxes and internal widgets such as scroll bars are passed over.
        if (!qobject_cast<QLineEdit *>(w) && !qobject_cast<QComboBox *>(w) && !qobject_cast<QAbstractButton *>(w)
            && !qobject_cast<QListWidget *>(w))
            continue;
        QAccessibleInterface *acc = QAccessible::queryAccessibleInterface(w);
        QVERIFY(acc);
        // The "&" that marks a mnemonic is removed first, so a name made of nothing but the mark
        // or blanks counts as empty.
        QVERIFY2(!acc->text(QAccessible::Name).remove(u'&').trimmed().isEmpty(), qPrintable(w->objectName()));
    }
    for (const auto &[etiqueta, campo] : QList<QPair<const char *, const char *>>{{"Label1", "ComboBox1"},
                                                                                  {"Label2", "multiplicador"},
                                                                                  {"Label4", "ListBox2"},
                                                                                  {"Label3", "ListBox1"},
                                                                                  {"Label15", "preciofinal"},
                                                                                  {"Label12", "nivel"},
                                                                                  {"Label11", "veces"}})
        QCOMPARE(control<QLabel>(d, etiqueta).buddy(), &control<QWidget>(d, campo));
}

void TestDisenadores::nadaRecortado_data()
{
    disenadores();
}

// With every property's inputs shown in turn, no control covers another one
// that shows, and every text fits its control.
void TestDisenadores::nadaRecortado()
{
    // The window has to be open here, because which inputs show depends on the selected property
    // and on the weight choice.
    QFETCH(Disenador, disenador);
    Ventanas v;
    abre(v, disenador, 100, [&](QDialog &d) {
        const int n = lista(d, "ListBox2").count();
        for (int peso = 0; peso < 3; ++peso) {
            pulsa(d, QStringLiteral("peso_%1").arg(peso));
            // The full set of properties is tried with the normal weight; the other two weights
            // bring up one more list each and need just the first property. For 24 weapon
            // properties that makes 26 combinations instead of 72.
            for (int p = 0; p < (peso == 0 ? n : 1); ++p) {
                eligePropiedad(d, p);
                const QStringList nombres = visibles(d);
                // Compares each pair of visible controls once, since j starts after i. Touching
                // edges pass; a shared pixel does not.
                for (qsizetype i = 0; i < nombres.size(); ++i) {
                    for (qsizetype j = i + 1; j < nombres.size(); ++j) {
                        const QRect a = control<QWidget>(d, nombres[i]).geometry();
                        const QRect b = control<QWidget>(d, nombres[j]).geometry();
                        QVERIFY2(
                            !a.intersects(b),
                            qPrintable(QStringLiteral("property %1: %2 and %3").arg(p).arg(nombres[i], nombres[j])));
                    }
                }
            }
        }

        for (const QLabel *l : d.findChildren<QLabel *>()) {
            // sizeHint() is what the text needs at its font, and it must not exceed the fixed
            // width from the tables. Hidden labels are measured too, so it does not matter which
            // property was selected last.
            QVERIFY2(l->sizeHint().width() <= l->width(), qPrintable(l->objectName()));
            QVERIFY2(l->fontMetrics().height() <= l->height(), qPrintable(l->objectName()));
        }
        for (const QAbstractButton *b : d.findChildren<QAbstractButton *>()) {
            QVERIFY2(b->sizeHint().width() <= b->width(), qPrintable(b->objectName()));
            QVERIFY2(b->fontMetrics().height() <= b->height(), qPrintable(b->objectName()));
            QVERIFY2(b->parentWidget()->rect().contains(b->geometry()), qPrintable(b->objectName()));
        }
        for (const QGroupBox *caja : d.findChildren<QGroupBox *>()) {
            // The style option is filled by hand because the group box's own routine for it is not
            // public. The style then says where it would draw title and frame, which is compared
            // with the room the box really has.
            QStyleOptionGroupBox opcion;
            opcion.initFrom(caja);
            opcion.text = caja->title();
            opcion.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
            const QRect titulo =
                caja->style()->subControlRect(QStyle::CC_GroupBox, &opcion, QStyle::SC_GroupBoxLabel, caja);
            const QRect marco =
                caja->style()->subControlRect(QStyle::CC_GroupBox, &opcion, QStyle::SC_GroupBoxFrame, caja);
            QVERIFY2(caja->rect().contains(titulo), qPrintable(caja->objectName()));
            QVERIFY2(caja->fontMetrics().horizontalAdvance(caja->title()) <= titulo.width(),
                     qPrintable(caja->objectName()));
            // The items stand below the title, one under the other, inside the frame.
            int fondo = caja->title().isEmpty() ? 0 : titulo.bottom();
            // Walks down the items and keeps in fondo the lower edge of the last text. What counts
            // is the height of the text around the button's centre, not the button's rectangle:
            // with a font 14 high and a centre at 30, the text takes 23 to 37, and the next one
            // must not start above 37. A box without a title starts at 0.
            for (const QRadioButton *b : caja->findChildren<QRadioButton *>()) {
                const int centro = b->geometry().center().y();
                const int medio = b->fontMetrics().height() / 2;
                QVERIFY2(centro - medio >= fondo, qPrintable(b->objectName()));
                fondo = centro + medio;
            }
            // After the loop fondo is the lower edge of the last item, which must end above the
            // bottom line of the frame.
            QVERIFY2(fondo < marco.bottom(), qPrintable(caja->objectName()));
        }
        for (const QComboBox *c : d.findChildren<QComboBox *>()) {
            QStyleOptionComboBox opcion;
            opcion.initFrom(c);
            // The part of the drop-down list left for text, without frame and arrow. The widest
            // item has to fit there, not merely in the control.
            const QRect campo =
                c->style()->subControlRect(QStyle::CC_ComboBox, &opcion, QStyle::SC_ComboBoxEditField, c);
            for (const QString &item : itemsDe(*c))
                QVERIFY2(c->fontMetrics().horizontalAdvance(item) <= campo.width(),
                         qPrintable(c->objectName() + u' ' + item));
        }
        // Sample texts as wide as these fields are expected to hold. Edit1 takes five characters,
        // so one sample has five digits and the other a sign with four.
        const QList<QPair<const char *, QString>> textos = {{"multiplicador", "x 10002.00"},
                                                            {"preciofinal", "123456789.0000 mo"},
                                                            {"Edit1", "99999"},
                                                            {"Edit1", "-9999"}};
        for (const auto &[n, texto] : textos) {
            const QLineEdit &e = edit(d, n);
            // The 8 pixels allow for the frame and the inner margins on both sides of the text.
            QVERIFY2(e.fontMetrics().horizontalAdvance(texto) <= e.width() - 8, n);
        }

        // The property names and the longest description lines show whole.
        haz(d, {"#" + QString::number(lista(d, "ListBox2").count() - 4), "Edit1=12345", "Button2", "#1", "Button2",
                "peso_1", "ComboBox3=2"});
        for (const char *n : {"ListBox2", "ListBox1"}) {
            const QListWidget &l = lista(d, n);
            // Item views keep the style's focus margin plus one pixel free on each side of the
            // text, so twice that is added to the measured width.
            const int margen = 2 * (l.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &l) + 1);
            for (int i = 0; i < l.count(); ++i) {
                const QString texto = l.item(i)->text();
                QVERIFY2(l.fontMetrics().horizontalAdvance(texto) + margen <= l.viewport()->width(), qPrintable(texto));
            }
            // A scroll range of 0 means that the list itself found nothing wider than its
            // viewport, which confirms the measurement above.
            QCOMPARE(l.horizontalScrollBar()->maximum(), 0);
        }
    });
}

// The same two properties in both orders. The expected result is one and the same, so the order of
// adding must not affect the description or the total.
void TestDisenadores::ejemploArma_data()
{
    QTest::addColumn<QStringList>("pasos");
    QTest::newRow("holy first") << QStringList{"#10", "Button2", "#0", "ComboBox4=2", "Button2"};
    QTest::newRow("critical first") << QStringList{"#0", "ComboBox4=2", "Button2", "#10", "Button2"};
}

void TestDisenadores::ejemploArma()
{
    QFETCH(QStringList, pasos);
    Ventanas v;
    abre(v, Disenador::Armas, 100, [&](QDialog &d) {
        haz(d, {"ComboBox1=6", "peso_1", "ComboBox3=1"});
        // 100 x 25 = 2500 for material and weight. The properties come on top, sorted from the
        // dearest down and each multiplied by its rank: 1000 x 1 + 300 x 2 = 1600, which makes
        // 4100. The lines give the plain price of a property, 300 and not 600.
        QCOMPARE(edit(d, "multiplicador").text(), QStringLiteral("x 25.00"));
        QCOMPARE(precioFinal(d), QStringLiteral("2500.0000 mo"));
        haz(d, pasos);
        QCOMPARE(lineas(d), QStringList({"Bonificación de +10 Acero alto (II)",
                                         "Pesa el 140% del peso máximo. Bonificación +10, penalización dinámica -10.",
                                         "Objeto sagrado. +1000 mo.", "Crítico extra máxima severidad C. +300 mo."}));
        QCOMPARE(precioFinal(d), QStringLiteral("4100.0000 mo"));
    });
}

// The cheaper property is added first and still ends up second. 400 x 4.5 = 1800, then 5000 x 1
// for the negation and 500 x 2 for the FHE bonus, 7800 together.
void TestDisenadores::ejemploArmadura()
{
    Ventanas v;
    abre(v, Disenador::Armaduras, 400, [&](QDialog &d) {
        haz(d, {"ComboBox1=3", "peso_2", "ComboBox2=1"});
        QCOMPARE(edit(d, "multiplicador").text(), QStringLiteral("x 4.50"));
        QCOMPARE(precioFinal(d), QStringLiteral("1800.0000 mo"));
        haz(d, {"#1", "Edit1=10", "Button2", "#0", "Edit1=50", "Button2"});
        QCOMPARE(lineas(d), QStringList({"Bonificación de -10 Bronce", "Pesa entre el 80%-94% del peso mínimo.",
                                         "Niega el 50% de los críticos recividos en una parte del cuerpo. +5000 mo.",
                                         "Bonificación al FHE de +10. +500 mo."}));
        QCOMPARE(precioFinal(d), QStringLiteral("7800.0000 mo"));
    });
}

// With a base price of 0 the total is 0 whatever the multiplier, so this shows the bare start
// state. One Ventanas serves both designers in turn.
void TestDisenadores::primeraApertura()
{
    Ventanas v;
    for (Disenador disenador : {Disenador::Armas, Disenador::Armaduras}) {
        abre(v, disenador, 0, [&](QDialog &d) {
            QCOMPARE(edit(d, "multiplicador").text(), QStringLiteral("x 1.00"));
            QCOMPARE(lineas(d), QStringList({"Bonificación de  +0 Hierro", "Peso normal."}));
            QCOMPARE(precioFinal(d), QStringLiteral("0.0000 mo"));
            QCOMPARE(combo(d, "ComboBox1").currentText(), QStringLiteral(" +0 Hierro"));
            QVERIFY(!combo(d, "ComboBox2").isVisible());
            QVERIFY(!combo(d, "ComboBox3").isVisible());
            // Weight lists show with the choice in peso.
            pulsa(d, QStringLiteral("peso_1"));
            QVERIFY(combo(d, "ComboBox3").isVisible());
            QVERIFY(!combo(d, "ComboBox2").isVisible());
            pulsa(d, QStringLiteral("peso_2"));
            QVERIFY(!combo(d, "ComboBox3").isVisible());
            QVERIFY(combo(d, "ComboBox2").isVisible());
            pulsa(d, QStringLiteral("peso_0"));
            QVERIFY(!combo(d, "ComboBox3").isVisible());
            QVERIFY(!combo(d, "ComboBox2").isVisible());
            // Going back to the normal weight must also restore the line, not just hide the lists.
            QCOMPARE(lineas(d).value(1), QStringLiteral("Peso normal."));
        });
    }
}

// One property in each row: the steps that set it up, the line it adds and the total. With a base
// of 0 material and weight cost nothing, so the total is the price of the property alone.
void TestDisenadores::propiedades_data()
{
    QTest::addColumn<Disenador>("disenador");
    QTest::addColumn<double>("base");
    QTest::addColumn<QStringList>("pasos");
    QTest::addColumn<QString>("linea");
    QTest::addColumn<QString>("total");

    // The two helpers keep the rows short and put the designer into the row name. The texts go
    // through fromUtf8() because the expected lines contain accented letters.
    const auto arma = [](const char *fila, double base, const QStringList &pasos, const char *linea,
                         const char *total) {
        QTest::addRow("weapon %s", fila) << Disenador::Armas << base << pasos << QString::fromUtf8(linea)
                                         << QString::fromUtf8(total);
    };
    const auto armadura = [](const char *fila, double base, const QStringList &pasos, const char *linea,
                             const char *total) {
        QTest::addRow("armour %s", fila) << Disenador::Armaduras << base << pasos << QString::fromUtf8(linea)
                                         << QString::fromUtf8(total);
    };

    arma("critical C", 0, {"#0", "ComboBox4=2"}, "Crítico extra máxima severidad C. +300 mo.", "300.0000 mo");
    arma("critical J", 0, {"#0", "ComboBox4=9"}, "Crítico extra máxima severidad J. +1000 mo.", "1000.0000 mo");
    arma("same roll A", 0, {"#1"}, "Crítico extra en la misma tirada, máxima severidad A. +50 mo.", "50.0000 mo");
    arma("same roll J", 0, {"#1", "ComboBox4=9"}, "Crítico extra en la misma tirada, máxima severidad J. +500 mo.",
         "500.0000 mo");
    arma("FHE negative", 0, {"#2", "Edit1=-3"}, "Bonificación al FHE de +-3. +150 mo.", "150.0000 mo");
    // An empty field is allowed and counts as 0, and the text keeps its "+" with nothing behind
    // it. In the row above, "-3" costs as much as 3 would, at 50 for each point.
    arma("FHE empty", 0, {"#2", "Edit1="}, "Bonificación al FHE de +. +0 mo.", "0.0000 mo");
    arma("fumble", 0, {"#3", "Edit1=4"}, "Pifia reducida en 4. Un 1 es siempre pifia. +400 mo.", "400.0000 mo");
    arma("range percent", 0, {"#5", "Edit1=20"}, "Aumento de la distancia en un 20%. +100 mo.", "100.0000 mo");
    arma("flying return", 0, {"#6", "Edit1=100"}, "Vuelve volando (1 asalto). +200 mo.", "200.0000 mo");
    arma("portal return", 0, {"#7", "Edit1=7"},
         "Aparece en la mano despues de ser arrojada (al final del asalto). +35 mo.", "35.0000 mo");
    arma("holy", 0, {"#10"}, "Objeto sagrado. +1000 mo.", "1000.0000 mo");
    arma("storage first level", 0, {"#11"}, "Capacidad de almacenar hechizos de nivel 1. +15 mo.", "15.0000 mo");
    // Sets the severity list to its last item first, to show that the level comes from ComboBox5
    // and not from ComboBox4: index 22 is level 50.
    arma("storage 50 from its own list", 0, {"#0", "ComboBox4=9", "#11", "ComboBox5=22"},
         "Capacidad de almacenar hechizos de nivel 50. +10584 mo.", "10584.0000 mo");
    // The price depends on the base price and not on the finished material: 15 x 100 = 1500 for
    // the property, while the material costs 15 x 10000 = 150000. Together they give 151500.
    arma("one hand on 15 of eog", 15, {"ComboBox1=14", "#12"},
         "Libera una mano. Incompatible con liberar 2 manos, sumador o multiplicador. +1500 mo.", "151500.0000 mo");
    // The heavier weight adds 2 to the multiplier, so 15 x 10002 = 150030, and the property costs
    // 15 x 500 = 7500. The sum is 157530.
    arma("two hands on 15 of eog", 15, {"ComboBox1=14", "peso_1", "#13"},
         "Libera dos manos. Incompatible con liberar 1 mano, sumador o multiplicador. +7500 mo.", "157530.0000 mo");
    arma("daily two-handed", 0, {"#14", "Tipo_0"}, "Objeto diario, nivel 1, 1 vez al dia. +35 mo.", "35.0000 mo");
    // The line rounds to whole coins and the total does not: 42.5 shows as 43 in the text and as
    // 42.5000 in the price. The armour rows with 222.5 and 12.5 pin down the same rounding of a
    // half upwards.
    arma("daily two uses", 0, {"#14", "Tipo_0", "veces=1"}, "Objeto diario, nivel 1, 2 veces al dia. +43 mo.",
         "42.5000 mo");
    arma("daily intelligent", 0, {"#14", "nivel=4", "veces=2", "inteligente"},
         "Objeto diario, nivel 5, 3 veces al dia, es inteligente. +9000 mo.", "9000.0000 mo");
    arma("daily intelligent channeling", 0, {"#14", "nivel=10", "Reino_1", "inteligente"},
         "Objeto diario, nivel 11, 1 vez al dia, es inteligente. +191900 mo.", "191900.0000 mo");
    arma("daily realms", 0, {"#14", "nivel=22", "veces=9", "Reino_3"},
         "Objeto diario, nivel 50, 10 veces al dia. +116524 mo.", "116524.0000 mo");
    arma("adder start", 0, {"#15"}, "Sumador de +1. +100 mo.", "100.0000 mo");
    arma("adder +6", 0, {"#15", "Sumador_5", "tam_0"}, "Sumador de +6. +2000 mo.", "2000.0000 mo");
    arma("multiple x3", 0, {"#16", "por_1", "tam_2", "Reino_2"}, "Multiplicador de x3. +2000 mo.", "2000.0000 mo");
    arma("multiple x6", 0, {"#16", "por_4", "tam_0", "Reino_1"}, "Multiplicador de x6. +15000 mo.", "15000.0000 mo");
    arma("reach", 0, {"#17", "Edit1=30"}, "Alcance de 30 pies. +300 mo.", "300.0000 mo");
    // The description is limited to 80 characters before the price is added. The wording up to "en
    // " fills exactly 80 here, so the entered level no longer fits, while the price still counts
    // it.
    arma("all lists cut", 0, {"#20", "Edit1=2"},
         "Aumenta el nivel de los hechizos (todas las listas) que puede realizar el PJ en  +1000 mo.", "1000.0000 mo");
    // The wording takes 74 characters, so "+12345" reaches 80 and the closing period is dropped.
    // With "+2." in the next row the text ends at 77 and stays whole.
    arma("spell kind cut", 0, {"#21", "Edit1=12345"},
         "Aumenta el nivel de los hechizos (de un tipo) que puede realizar el PJ en +12345 +2469000 mo.",
         "2469000.0000 mo");
    arma("one list", 0, {"#22", "Edit1=2"},
         "Aumenta el nivel de los hechizos (de un tipo) que puede realizar el PJ en +2. +100 mo.", "100.0000 mo");
    arma("shapes", 0, {"#23", "Edit1=3"}, "Puede cambiar entre 3 formas diferentes. +150 mo.", "150.0000 mo");

    armadura("negation", 0, {"#0", "Edit1=25"},
             "Niega el 25% de los críticos recividos en una parte del cuerpo. +2500 mo.", "2500.0000 mo");
    // Negative values are priced by their size here too, as in the weapon designer.
    armadura("FHE negative", 0, {"#1", "Edit1=-3"}, "Bonificación al FHE de +-3. +150 mo.", "150.0000 mo");
    // Chooses level 6, moves to another property and comes back: selecting the storage property
    // sets its list to the first level again, so the price is that of level 1.
    armadura("storage starts at 1", 0, {"#2", "ComboBox4=5", "#0", "#2"},
             "Capacidad de almacenar hechizos de nivel 1. +15 mo.", "15.0000 mo");
    armadura("storage 30", 0, {"#2", "ComboBox4=21"}, "Capacidad de almacenar hechizos de nivel 30. +5880 mo.",
             "5880.0000 mo");
    armadura("daily realms", 0, {"#3", "nivel=2", "Reino_3"}, "Objeto diario, nivel 3, 1 vez al dia. +600 mo.",
             "600.0000 mo");
    armadura("daily 50 intelligent", 0, {"#3", "nivel=22", "veces=9", "inteligente"},
             "Objeto diario, nivel 50, 10 veces al dia, es inteligente. +11682400 mo.", "11682400.0000 mo");
    armadura("daily two uses", 0, {"#3", "veces=1"}, "Objeto diario, nivel 1, 2 veces al dia. +223 mo.", "222.5000 mo");
    armadura("adder +2 smallest", 0, {"#4", "Sumador_1", "tam_3", "Reino_2"}, "Sumador de +2. +700 mo.", "700.0000 mo");
    armadura("multiple start", 0, {"#5"}, "Multiplicador de x2. +400 mo.", "400.0000 mo");
    armadura("multiple x6 smallest", 0, {"#5", "por_4", "tam_3"}, "Multiplicador de x6. +25000 mo.", "25000.0000 mo");
    // The armour designer accepts any text in Edit1, and the line repeats it as typed, "1E1" and
    // not "10".
    armadura("stat bonus exponent", 0, {"#6", "Edit1=1E1"},
             "Aumenta la bonificación de una característica en +1E1. +2000 mo.", "2000.0000 mo");
    armadura("all lists cut", 0, {"#8", "Edit1=2"},
             "Aumenta el nivel de los hechizos (todas las listas) que puede realizar el PJ en  +1000 mo.",
             "1000.0000 mo");
    // The limit of 80 counts characters, not bytes: "+ñáéíó" is six characters after the 74 of the
    // wording and fits whole. In UTF-8 the five letters would take ten bytes. Text that is no
    // number is priced at 0.
    armadura("accents count once", 0, {"#9", "Edit1=ñáéíó"},
             "Aumenta el nivel de los hechizos (de un tipo) que puede realizar el PJ en +ñáéíó +0 mo.", "0.0000 mo");
    // "+0.25." also ends exactly at character 80, so the period survives. A quarter of a level
    // costs 12.5, which the line rounds to 13.
    armadura("one list quarter", 0, {"#10", "Edit1=0.25"},
             "Aumenta el nivel de los hechizos (de un tipo) que puede realizar el PJ en +0.25. +13 mo.", "12.5000 mo");
    armadura("protects as letters", 0, {"#11", "Edit1=abc"}, "Protege como algo que pesa abc libras. +0 mo.",
             "0.0000 mo");
    armadura("protects as decimal", 0, {"#11", "Edit1=2.5"}, "Protege como algo que pesa 2.5 libras. +250 mo.",
             "250.0000 mo");
}

void TestDisenadores::propiedades()
{
    QFETCH(Disenador, disenador);
    QFETCH(double, base);
    QFETCH(QStringList, pasos);
    Ventanas v;
    abre(v, disenador, base, [&](QDialog &d) {
        haz(d, pasos);
        pulsa(d, QStringLiteral("Button2"));
        // Material, weight and the new property, so the line of interest is at index 2.
        QCOMPARE(lineas(d).size(), 3);
        QTEST(lineas(d).value(2), "linea");
        QTEST(precioFinal(d), "total");
        // The same property again counts with the next rank.
        pulsa(d, QStringLiteral("Button2"));
        QCOMPARE(lineas(d).size(), 4);
        // The second line equals the first because lines show the price without its rank; the rank
        // affects only the total.
        QCOMPARE(lineas(d).value(3), lineas(d).value(2));
    });
}

// Lists just the inputs that belong to a property, a sample of rows from each designer. "Objeto
// sagrado" has none, so its row checks that the inputs of the property selected before it are
// gone.
void TestDisenadores::entradasPorPropiedad_data()
{
    QTest::addColumn<Disenador>("disenador");
    QTest::addColumn<int>("propiedad");
    QTest::addColumn<QStringList>("entradas");
    QTest::newRow("weapon critical") << Disenador::Armas << 0 << QStringList{"ComboBox4", "Label5"};
    QTest::newRow("weapon holy") << Disenador::Armas << 10 << QStringList{};
    QTest::newRow("weapon storage") << Disenador::Armas << 11 << QStringList{"ComboBox5", "Label10"};
    QTest::newRow("weapon daily") << Disenador::Armas << 14 << QStringList{"Label11",     "Label12", "Reino", "Tipo",
                                                                           "inteligente", "nivel",   "veces"};
    QTest::newRow("weapon adder") << Disenador::Armas << 15 << QStringList{"Reino", "Sumador", "tam"};
    QTest::newRow("weapon shapes") << Disenador::Armas << 23 << QStringList{"Edit1", "Label14"};
    QTest::newRow("armour negation") << Disenador::Armaduras << 0 << QStringList{"Edit1", "Label5"};
    QTest::newRow("armour storage") << Disenador::Armaduras << 2 << QStringList{"ComboBox4", "Label7"};
    QTest::newRow("armour daily") << Disenador::Armaduras << 3
                                  << QStringList{"Label11", "Label12", "Reino", "inteligente", "nivel", "veces"};
    QTest::newRow("armour multiple") << Disenador::Armaduras << 5 << QStringList{"Reino", "por", "tam"};
    QTest::newRow("armour protects") << Disenador::Armaduras << 11 << QStringList{"Edit1", "Label8"};
}

// What shows besides the controls every property has.
void TestDisenadores::entradasPorPropiedad()
{
    QFETCH(Disenador, disenador);
    QFETCH(int, propiedad);
    QFETCH(QStringList, entradas);
    Ventanas v;
    abre(v, disenador, 10, [&](QDialog &d) {
        // Selects a different property first, so that the one under test is reached by a change
        // and has to clear away another property's inputs.
        eligePropiedad(d, propiedad == 0 ? 1 : 0);
        eligePropiedad(d, propiedad);
        // ComboBox2 and ComboBox3 are missing because the weight is still normal.
        QStringList siempre = {"Button1",  "Button2",  "Button3",       "Button4", "ComboBox1",
                               "Label1",   "Label15",  "Label2",        "Label3",  "Label4",
                               "ListBox1", "ListBox2", "multiplicador", "peso",    "preciofinal"};
        QStringList esperadas = siempre + entradas;
        esperadas.sort();
        QCOMPARE(visibles(d), esperadas);
    });
}

// What remains in Edit1 after typing the keys. The weapon column follows from the check after each
// key: "2.5" goes "2", then "2." becomes "1", then the 5 makes "15". An empty field is left alone
// in both designers.
void TestDisenadores::edit1_data()
{
    QTest::addColumn<Disenador>("disenador");
    QTest::addColumn<QString>("teclas");
    QTest::addColumn<QString>("queda");
    const struct
    {
        const char *fila, *teclas, *arma, *armadura;
    } filas[] = {
        {"digits", "42", "42", "42"},
        {"empty", "", "", ""},
        {"letter", "a", "1", "a"},
        {"letter after digits", "4a", "1", "4a"},
        {"letters", "abc", "1", "abc"},
        {"decimal point", "2.5", "15", "2.5"},
        {"sign first", "-3", "13", "-3"},
        {"blank first", " 5", "15", " 5"},
        {"five at most", "123456", "12345", "12345"},
    };
    for (const auto &f : filas) {
        QTest::addRow("weapon %s", f.fila) << Disenador::Armas << f.teclas << f.arma;
        QTest::addRow("armour %s", f.fila) << Disenador::Armaduras << f.teclas << f.armadura;
    }
}

// Typed key by key: the weapon designer puts "1" in place of a text that is
// not a whole number, at once; the armour designer takes any text.
void TestDisenadores::edit1()
{
    QFETCH(Disenador, disenador);
    QFETCH(QString, teclas);
    Ventanas v;
    abre(v, disenador, 10, [&](QDialog &d) {
        // Row 2 for weapons and 2 - 1 = 1 for armour.
        eligePropiedad(d, 2 - (disenador == Disenador::Armaduras)); // "Modificador a FHE"
        QLineEdit &campo = edit(d, "Edit1");
        QCOMPARE(campo.text(), QStringLiteral("1"));
        const QStringList antes = lineas(d);
        // Typed straight from left to right and not through escribe(), which would put a sign in
        // last and so avoid the very case tested here.
        QTest::keyClick(&campo, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&campo, Qt::Key_Backspace);
        QTest::keyClicks(&campo, teclas);
        QTEST(campo.text(), "queda");
        // Typing prices nothing until the property is added.
        QCOMPARE(lineas(d), antes);

        // A sign typed in front of the digits makes a whole number.
        escribe(d, QStringLiteral("-7"));
        QCOMPARE(campo.text(), QStringLiteral("-7"));
        escribe(d, QStringLiteral("+7"));
        QCOMPARE(campo.text(), QStringLiteral("+7"));
    });
}

void TestDisenadores::seleccionarPropiedad_data()
{
    disenadores();
}

void TestDisenadores::seleccionarPropiedad()
{
    QFETCH(Disenador, disenador);
    const bool armas = disenador == Disenador::Armas;
    Ventanas v;
    abre(v, disenador, 10, [&](QDialog &d) {
        // Selecting a property, also the one already selected, sets Edit1 to "1".
        const int fhe = armas ? 2 : 1;
        eligePropiedad(d, fhe);
        escribe(d, QStringLiteral("7"));
        // A second click on the current row must reset the field as well. This is the case for
        // which eligePropiedad() clicks instead of setting the row.
        eligePropiedad(d, fhe);
        QCOMPARE(edit(d, "Edit1").text(), QStringLiteral("1"));
        escribe(d, QStringLiteral("8"));
        eligePropiedad(d, 0);
        QCOMPARE(edit(d, "Edit1").text(), QStringLiteral("1"));

        // The severity letter stays; the armour's spell level starts again at "1".
        const int conLista = armas ? 0 : 2;
        // ComboBox4 belongs to property 0 in the weapon designer and to property 2 in the armour
        // designer. The neighbour is selected in between so that the return is a real change.
        eligePropiedad(d, conLista);
        combo(d, "ComboBox4").setCurrentIndex(3);
        eligePropiedad(d, conLista + 1);
        eligePropiedad(d, conLista);
        QCOMPARE(combo(d, "ComboBox4").currentIndex(), armas ? 3 : 0);

        // The other inputs keep their choices across selections.
        haz(d, {armas ? "#14" : "#3", "Reino_2", "inteligente", "nivel=6", "veces=4", armas ? "#15" : "#4", "Sumador_3",
                "tam_0", armas ? "#16" : "#5", "por_2", "#0"});
        QCOMPARE(elegido(d, "Reino"), 2);
        QCOMPARE(elegido(d, "Sumador"), 3);
        QCOMPARE(elegido(d, "por"), 2);
        QCOMPARE(elegido(d, "tam"), 0);
        QVERIFY(control<QCheckBox>(d, "inteligente").isChecked());
        QCOMPARE(combo(d, "nivel").currentIndex(), 6);
        QCOMPARE(combo(d, "veces").currentIndex(), 4);

        // Moving with the keys selects as a click does.
        QListWidget &l = lista(d, "ListBox2");
        l.setFocus();
        escribe(d, QStringLiteral("9"));
        QTest::keyClick(&l, Qt::Key_Down);
        // The steps above ended on row 0, so one press of Down leads to row 1, and Edit1 going
        // from "9" to "1" shows that the selection was handled.
        QCOMPARE(l.currentRow(), 1);
        QCOMPARE(edit(d, "Edit1").text(), QStringLiteral("1"));
        QCOMPARE(edit(d, "Edit1").isVisibleTo(&d), !armas); // "Modificador a FHE" / "…con la misma tirada"
    });
}

// An empty name stands for closing the window itself, as its frame does; otherwise the named
// button is clicked. Both ways must lead to the same state on reopening.
void TestDisenadores::reaperturaArma_data()
{
    QTest::addColumn<QString>("cierre");
    QTest::newRow("exit") << "Button1";
    QTest::newRow("frame") << "";
}

void TestDisenadores::reaperturaArma()
{
    QFETCH(QString, cierre);
    Ventanas v;
    abre(v, Disenador::Armas, 100, [&](QDialog &d) {
        // Moves the inputs away from their first choice, so that the second opening can tell what
        // is reset from what is kept. Lists are set while hidden, and two properties are added,
        // which with material and weight makes four lines.
        haz(d, {"ComboBox1=14", "peso_1", "ComboBox3=2", "ComboBox4=3", "ComboBox5=5", "nivel=4", "veces=3", "#14",
                "Reino_2", "Tipo_0", "inteligente", "Button2", "#15", "Sumador_3", "tam_0", "#16", "por_2", "Button2",
                "#11"});
        QCOMPARE(lineas(d).size(), 4);
        if (cierre.isEmpty())
            d.close();
        else
            pulsa(d, cierre);
        QVERIFY(!d.isVisible());
    });
    QVERIFY(!v.armas.isVisible());
    // A failed check inside the body returns from the body only. Without this test the second
    // opening would run on a state that was not prepared.
    if (QTest::currentTestFailed())
        return;

    abre(v, Disenador::Armas, 50, [&](QDialog &d) {
        // Back to iron, although the first opening ended on eog.
        QCOMPARE(combo(d, "ComboBox1").currentIndex(), 4);
        // peso keeps its choice, its list starts again at the first item.
        QCOMPARE(elegido(d, "peso"), 1);
        QVERIFY(combo(d, "ComboBox3").isVisible());
        QCOMPARE(combo(d, "ComboBox3").currentIndex(), 0);
        QVERIFY(!combo(d, "ComboBox2").isVisible());
        QCOMPARE(combo(d, "ComboBox2").currentIndex(), 0);
        for (const char *n : {"ComboBox4", "ComboBox5", "nivel", "veces"})
            QVERIFY2(combo(d, n).currentIndex() == 0, n);
        QCOMPARE(lista(d, "ListBox2").currentRow(), 0);
        QCOMPARE(edit(d, "Edit1").text(), QStringLiteral("1"));
        // The kept weight choice still counts, now with the first item of its list: 1 for iron
        // plus 2 for 120% gives 3, and 50 x 3 = 150. The properties of the first design are gone.
        QCOMPARE(edit(d, "multiplicador").text(), QStringLiteral("x 3.00"));
        QCOMPARE(lineas(d), QStringList({"Bonificación de  +0 Hierro",
                                         "Pesa el 120% del peso máximo. Bonificación +5, penalización dinámica -5."}));
        QCOMPARE(precioFinal(d), QStringLiteral("150.0000 mo"));
        QVERIFY(control<QWidget>(d, "Label5").isVisible());
        QVERIFY(combo(d, "ComboBox4").isVisible());
        for (const char *n : {"Label10", "ComboBox5", "Reino", "Sumador", "por", "tam", "Tipo", "inteligente", "nivel",
                              "veces", "Edit1"})
            QVERIFY2(!control<QWidget>(d, n).isVisible(), n);
        // What the user chose for the inputs stays.
        QCOMPARE(elegido(d, "Reino"), 2);
        QCOMPARE(elegido(d, "Tipo"), 0);
        QCOMPARE(elegido(d, "Sumador"), 3);
        QCOMPARE(elegido(d, "por"), 2);
        QCOMPARE(elegido(d, "tam"), 0);
        QVERIFY(control<QCheckBox>(d, "inteligente").isChecked());
        // The new design prices from the new base.
        haz(d, {"#12", "Button2"});
        // 100 times the base of this opening, 50, and not of the previous one, which would give
        // +10000.
        QCOMPARE(
            lineas(d).value(2),
            QStringLiteral("Libera una mano. Incompatible con liberar 2 manos, sumador o multiplicador. +5000 mo."));
    });
}

void TestDisenadores::reaperturaArmadura_data()
{
    QTest::addColumn<QString>("cierre");
    QTest::newRow("exit") << "Button1";
    QTest::newRow("frame") << "";
}

// The same procedure for armour. ComboBox4 is the level list here, and property 0 takes its value
// in Edit1, so the set of controls that must show or hide differs from the weapon test.
void TestDisenadores::reaperturaArmadura()
{
    QFETCH(QString, cierre);
    Ventanas v;
    abre(v, Disenador::Armaduras, 100, [&](QDialog &d) {
        // Ends on the daily item, so the reopened window has to hide the largest set of inputs and
        // return to property 0.
        haz(d, {"ComboBox1=13", "peso_2", "ComboBox2=4", "#2", "ComboBox4=7", "#0", "Edit1=5", "Button2", "#4",
                "Reino_1", "Sumador_2", "tam_3", "#5", "por_1", "Button2", "#3", "inteligente", "nivel=3", "veces=2"});
        QCOMPARE(lineas(d).size(), 4);
        if (cierre.isEmpty())
            d.close();
        else
            pulsa(d, cierre);
        QVERIFY(!d.isVisible());
    });
    if (QTest::currentTestFailed())
        return;

    abre(v, Disenador::Armaduras, 20, [&](QDialog &d) {
        QCOMPARE(lista(d, "ListBox2").currentRow(), 0);
        QCOMPARE(combo(d, "ComboBox1").currentIndex(), 4);
        QCOMPARE(elegido(d, "peso"), 2);
        QVERIFY(combo(d, "ComboBox2").isVisible());
        QCOMPARE(combo(d, "ComboBox2").currentIndex(), 0);
        QVERIFY(!combo(d, "ComboBox3").isVisible());
        QCOMPARE(combo(d, "nivel").currentIndex(), 0);
        QCOMPARE(combo(d, "veces").currentIndex(), 0);
        // "Negacion críticos" with its inputs, none of the daily item's.
        QCOMPARE(control<QLabel>(d, "Label5").text(), QStringLiteral("% negación:"));
        QVERIFY(control<QWidget>(d, "Label5").isVisible());
        QVERIFY(edit(d, "Edit1").isVisible());
        QCOMPARE(edit(d, "Edit1").text(), QStringLiteral("1"));
        for (const char *n : {"Label12", "nivel", "Label11", "veces", "Reino", "inteligente", "Sumador", "por", "tam",
                              "ComboBox4", "Label6", "Label7", "Label8", "Label13"})
            QVERIFY2(!control<QWidget>(d, n).isVisible(), n);
        // Iron counts 1 and the lightened weight at the first item 1.5, so 20 x 2.5 = 50.
        QCOMPARE(edit(d, "multiplicador").text(), QStringLiteral("x 2.50"));
        QCOMPARE(lineas(d), QStringList({"Bonificación de  +0 Hierro", "Pesa entre el 95%-100% del peso mínimo."}));
        QCOMPARE(precioFinal(d), QStringLiteral("50.0000 mo"));
        QCOMPARE(elegido(d, "Reino"), 1);
        QCOMPARE(elegido(d, "Sumador"), 2);
        QCOMPARE(elegido(d, "por"), 1);
        QCOMPARE(elegido(d, "tam"), 3);
        QVERIFY(control<QCheckBox>(d, "inteligente").isChecked());
    });
}

// iniprecio only stores the price: what shows changes with the next
// recomputation.
void TestDisenadores::iniprecioSoloGuarda()
{
    Ventanas v;
    abre(v, Disenador::Armaduras, 100, [&](QDialog &d) {
        haz(d, {"#0", "Edit1=2", "Button2"});
        const QStringList antes = lineas(d);
        // 100 for iron at the base price plus 2 x 100 for the negation makes 300.
        QCOMPARE(precioFinal(d), QStringLiteral("300.0000 mo"));
        v.armaduras.iniprecio(1000);
        QCOMPARE(precioFinal(d), QStringLiteral("300.0000 mo"));
        QCOMPARE(lineas(d), antes);
        QCOMPARE(lista(d, "ListBox2").currentRow(), 0);
        haz(d, {"ComboBox1=3"});
        // Changing the material starts the recomputation, and only then does the new base count:
        // 1000 x 0.5 for bronze plus the 200 of the property is 700. The old base would have given
        // 250.
        QCOMPARE(precioFinal(d), QStringLiteral("700.0000 mo"));
    });
}

void TestDisenadores::comprarVender_data()
{
    QTest::addColumn<Disenador>("disenador");
    QTest::addColumn<bool>("compra");
    QTest::newRow("weapon buy") << Disenador::Armas << true;
    QTest::newRow("weapon sell") << Disenador::Armas << false;
    QTest::newRow("armour buy") << Disenador::Armaduras << true;
    QTest::newRow("armour sell") << Disenador::Armaduras << false;
}

// The buy or sell dialog opens over the designer with the design's article
// and price; when it closes the design is as it was.
void TestDisenadores::comprarVender()
{
    QFETCH(Disenador, disenador);
    QFETCH(bool, compra);
    Ventanas v;
    // Filled in by the callback below and compared after abre() has returned. A check that failed
    // inside the callback would leave it before modal->close(), and the dialog would stay open.
    // The name final is allowed because the word is special only in class and virtual function
    // declarations.
    QString abierto, articulo, precio, final;
    bool disenadorVisible = false;
    const bool armas = disenador == Disenador::Armas;
    const QString fhe = armas ? QStringLiteral("#2") : QStringLiteral("#1");
    const QString otra = armas ? QStringLiteral("#3") : QStringLiteral("#0");
    abre(v, disenador, 123.45, [&](QDialog &d) {
        // Two properties, a material and a weight away from the start, so that a design reset by
        // the dialog would show. Edit1 then gets a value that has not been added, to see that
        // pending input is kept too.
        haz(d, {"ComboBox1=5", "peso_2", "ComboBox2=1", fhe, "Edit1=3", "Button2", otra, "Button2"});
        escribe(d, QStringLiteral("7"));
        const QStringList antes = lineas(d);
        final = precioFinal(d);
        // Queued before the click, because pulsa() does not come back while the buy or sell dialog
        // is open; the timer fires inside that dialog's event loop, reads it and closes it.
        QTimer::singleShot(0, &d, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            abierto = modal->objectName();
            articulo = edit(*modal, "name").text();
            precio = edit(*modal, "precioreal").text();
            disenadorVisible = d.isVisible();
            modal->close();
        });
        pulsa(d, compra ? QStringLiteral("Button3") : QStringLiteral("Button4"));
        QVERIFY(d.isVisible());
        QCOMPARE(lineas(d), antes);
        QCOMPARE(precioFinal(d), final);
        QCOMPARE(lista(d, "ListBox2").currentRow(), otra.mid(1).toInt());
        QCOMPARE(edit(d, "Edit1").text(), QStringLiteral("7"));
        QCOMPARE(combo(d, "ComboBox1").currentIndex(), 5);
        QCOMPARE(combo(d, "ComboBox2").currentIndex(), 1);
    });
    QCOMPARE(abierto, compra ? QStringLiteral("Form3") : QStringLiteral("Form4"));
    QCOMPARE(articulo, armas ? QStringLiteral("Arma mágica") : QStringLiteral("Armadura mágica"));
    // The dialog must receive the finished price as the designer shows it, text and unit included.
    QCOMPARE(precio, final);
    // Keeps the comparison above from passing on two empty or zero prices.
    QVERIFY(final.endsWith(QStringLiteral(" mo")) && final != QStringLiteral("0.0000 mo"));
    QVERIFY(disenadorVisible);
}

void TestDisenadores::mnemonicos_data()
{
    disenadores();
}

void TestDisenadores::mnemonicos()
{
    QFETCH(Disenador, disenador);
    Ventanas v;
    bool cerrado = false;
    abre(v, disenador, 10, [&](QDialog &d) {
        // Shortcuts go to the active window, so the keys are sent only once the window has become
        // active.
        d.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        // A mnemonic clicks its button after a short animation.
        QTest::keyClick(&d, Qt::Key_A, Qt::AltModifier);
        // Alt+A is "&Añadir propiedad". The property selected at the start is added, which makes
        // three lines; the wait covers the delay before the click takes effect.
        QTRY_COMPARE(lineas(d).size(), 3);
        QTest::keyClick(&d, Qt::Key_E, Qt::AltModifier);
        // Alt+E is "&Exit". The result is recorded here because abre() closes the window itself
        // after the body, and from then on it would be hidden in any case.
        cerrado = QTest::qWaitFor([&] { return !d.isVisible(); }, 1000);
    });
    QVERIFY(cerrado);
}

// Creates the QApplication that widgets need and runs the slots. The generated file is included
// below because the class with Q_OBJECT is defined in this source and not in a header.
QTEST_MAIN(TestDisenadores)
#include "tst_disenadores.moc"
