/*
 * Makes Qt speak Spanish through two translators that belong to the application: Qt's own file and
 * a small table for the texts it lacks. For each text Qt asks the installed translators from the
 * newest to the oldest until one gives a string that is not null. The file is installed last and
 * so answers first, and the table fills its gaps. If the file cannot be loaded neither is
 * installed, and the dialogs stay wholly in English.
 */
#include "traducciones.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace {

// A text is found by its context and its English original together. The original must equal Qt's
// source text byte for byte, full stops included; an entry that differs is simply not found, and
// the text shows in English.
struct TextoQt
{
    // The name of the Qt class that asks for the text.
    const char *contexto;
    const char *original;
    // In UTF-8. A %1 of the original has to stay in it, as Qt puts the value there afterwards.
    const char *traduccion;
};

// What Qt's Spanish translation leaves in English in the dialogs the program
// opens: the print dialog's options and the properties of its printer, the
// messages it gives for a printer's conflicting settings, and the folders of
// the file chooser in which a PDF is saved.
// clang-format off
constexpr TextoQt textosQt[] = {
    {"QPrintSettingsOutput",   "Pages",                  "Páginas"},
    {"QPrintSettingsOutput",   "Specify pages or ranges separated by commas. Ranges are specified by two numbers "
                               "separated by a hyphen. E.g: 3,5-7,9 prints pages 3, 5, 6, 7 and 9.",
                               "Indique las páginas o los intervalos separados por comas; un intervalo son dos números "
                               "separados por un guion. Por ejemplo, 3,5-7,9 imprime las páginas 3, 5, 6, 7 y 9."},
    {"QPrintSettingsOutput",   "Double Sided Printing",  "Impresión a doble cara"},
    {"QPrintSettingsOutput",   "Off",                    "Desactivada"},
    {"QPrintSettingsOutput",   "Long side binding",      "Encuadernación por el lado largo"},
    {"QPrintSettingsOutput",   "Short side binding",     "Encuadernación por el lado corto"},
    {"QPrintPropertiesWidget", "Advanced",               "Avanzadas"},
    {"QPrintPropertiesWidget", "There are conflicts in some options. Please fix them.",
                               "Algunas opciones están en conflicto: corríjalas."},
    {"QPrintDialog",           "Invalid Pages Definition", "Páginas mal indicadas"},
    {"QPrintDialog",           "%1 does not follow the correct syntax. Please use ',' to separate ranges and pages, "
                               "'-' to define ranges and make sure ranges do not intersect with each other.",
                               "«%1» no se entiende: separe las páginas y los intervalos con «,», indique un intervalo "
                               "con «-» y cuide de que los intervalos no se solapen."},
    {"QPrintDialog",           "Duplex Settings Conflicts", "Conflicto en la impresión a doble cara"},
    {"QPrintDialog",           "There are conflicts in duplex settings. Do you want to fix them?",
                               "La impresión a doble cara tiene opciones en conflicto. ¿Quiere corregirlas?"},
    {"QPrintPropertiesDialog", "Page Setup Conflicts",   "Conflicto en la configuración de página"},
    {"QPrintPropertiesDialog", "There are conflicts in page setup options. Do you want to fix them?",
                               "La configuración de página tiene opciones en conflicto. ¿Quiere corregirlas?"},
    {"QPrintPropertiesDialog", "Advanced Option Conflicts", "Conflicto en las opciones avanzadas"},
    {"QPrintPropertiesDialog", "There are conflicts in some advanced options. Do you want to fix them?",
                               "Algunas opciones avanzadas están en conflicto. ¿Quiere corregirlas?"},
    {"QAbstractFileIconProvider", "Folder",              "Carpeta"},
    {"QAbstractFileIconProvider", "Drive",               "Unidad"},
};
// clang-format on

// The table above as a translator. Installed before Qt's translation, it is
// asked only for what that one leaves untranslated.
class TextosQt : public QTranslator
{
public:
    using QTranslator::QTranslator;

    // Compares the context too, since a short original such as "Off" or "Pages" may need other
    // words in another class. The disambiguation and the plural count are ignored: no entry
    // depends on them.
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        for (const TextoQt &texto : textosQt) {
            if (qstrcmp(texto.contexto, context) == 0 && qstrcmp(texto.original, sourceText) == 0)
                return QString::fromUtf8(texto.traduccion);
        }
        // A null string means "not mine": Qt goes on to the next translator and, after the last,
        // shows the original.
        return {};
    }
    // A QTranslator that has loaded no file calls itself empty, and installTranslator() reports
    // failure for an empty one without announcing the change of language. The table is compiled
    // in, so it has to say otherwise.
    bool isEmpty() const override { return false; }
};

// Both the file's name, to which load() adds .qm, and the object name that marks the translation
// as installed.
const QString nombreTraduccionQt = QStringLiteral("qtbase_es");

} // namespace

bool cargaTraducciones()
{
    QCoreApplication *aplicacion = QCoreApplication::instance();
    // An earlier call left its translator here as a child of the application. Without this check
    // each call would add another pair.
    if (aplicacion->findChild<QTranslator *>(nombreTraduccionQt, Qt::FindDirectChildrenOnly))
        return true;
    // Held by the pointer until it has loaded: on failure it is deleted at once instead of staying
    // a child of the application.
    auto qt = std::make_unique<QTranslator>(aplicacion);
    if (!qt->load(nombreTraduccionQt, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    // Named only after loading, so a failed call leaves no mark and the next one tries again.
    qt->setObjectName(nombreTraduccionQt);
    // The last translator installed is asked first.
    QCoreApplication::installTranslator(new TextosQt(aplicacion));
    // installTranslator() takes no ownership: from here the application, as its parent, deletes
    // it.
    QCoreApplication::installTranslator(qt.release());
    return true;
}
