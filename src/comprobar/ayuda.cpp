/*
 * Gives the Spanish wording of the fixed English texts of Qt's command-line parser, found by exact
 * match in a constant table; for any other context or text it returns a null string, and Qt goes
 * on to the next translator or keeps the source text.
 */
#include "ayuda.h"

#include <QByteArrayView>

#include <array>
#include <utility>

QString AyudaEspanola::translate(const char *context, const char *sourceText, const char * /*disambiguation*/,
                                 int /*n*/) const
{
    // The keys hold %1 as it stands, because the parser fills it in after the lookup.
    static constexpr std::array<std::pair<QByteArrayView, const char *>, 11> textos = {{
        {"Usage: %1", "Uso: %1"},
        {"[options]", "[opciones]"},
        {"Options:", "Opciones:"},
        {"Arguments:", "Argumentos:"},
        {"Displays help on commandline options.", "Muestra esta ayuda y termina."},
        {"Displays help including Qt specific options.",
         "Muestra esta ayuda con las opciones propias de Qt y termina."},
        {"Displays version information.", "Muestra la versión y termina."},
        {"Unknown option '%1'.", "No existe la opción «%1»."},
        {"Unknown options: %1.", "No existen las opciones %1."},
        {"Missing value after '%1'.", "Falta el valor tras «%1»."},
        {"Unexpected value after '%1'.", "La opción «%1» no lleva valor."},
    }};
    if (QByteArrayView(context) != "QCommandLineParser")
        return {};
    for (const auto &[ingles, espanol] : textos) {
        if (ingles == QByteArrayView(sourceText))
            return QString::fromUtf8(espanol);
    }
    return {};
}
