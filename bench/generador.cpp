// Writes a catalogue of a given number of articles per family, made from the
// entries of the sample catalogue: they are repeated in turn, and every copy
// after the first gets a number after its name, so that names stay distinct
// and the lookups by name walk as far as they would in a real catalogue.
// With "largas", every entry's texts are lengthened with words, short of any
// finding: a first line to 160 characters (through its free-text column), a
// herb's description lines to their limit of 78.
//
//     ferivo_generador SAMPLE_DIR OUT_DIR ARTICLES [largas]
#include <charconv>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct Fichero
{
    const char *nombre;
    int lineasPorEntrada;
    bool nombreHastaBarra; // weapons and herbs: the name runs to the first '|'
    // The field of the first line that free text may lengthen, from 1; 0: the
    // line's end, after its last column.
    int campoLibre;
};

constexpr Fichero ficheros[] = {
    {"cosas.eng", 2, false, 0}, {"transpor.eng", 2, false, 0}, {"armadura.eng", 2, false, 7},
    {"armas.eng", 2, true, 6},  {"plantas.eng", 4, true, 4},
};

constexpr std::size_t largoLinea = 160; // the format reads 255
constexpr std::size_t largoDescripcion = 78;

// Words added where a text has room, until it is as long as it may be.
std::string alarga(const std::string &texto, std::string::size_type donde, std::size_t largo)
{
    static const std::string relleno =
        " de cuero curtido, cosido a mano y reforzado con remaches de hierro para los caminos largos";
    std::string resultado(texto, 0, donde);
    for (std::size_t i = 0; texto.size() + (resultado.size() - donde) < largo; i = (i + 1) % relleno.size())
        resultado += relleno[i];
    return resultado.append(texto, donde);
}

// Where field n (from 1) of a line ends: at its closing '|'.
std::string::size_type finCampo(const std::string &linea, int n)
{
    std::string::size_type fin = std::string::npos;
    for (int i = 0; i < n; ++i) {
        fin = linea.find('|', fin + 1);
        if (fin == std::string::npos)
            return linea.size();
    }
    return fin;
}

// An entry's line l lengthened: its first line through its free field, a
// herb's two descriptions to their limit; the price line as it was.
std::string alargada(const Fichero &f, int l, const std::string &linea)
{
    if (l == 0)
        return alarga(linea, f.campoLibre == 0 ? linea.size() : finCampo(linea, f.campoLibre), largoLinea);
    if (l < f.lineasPorEntrada - 1)
        return alarga(linea, linea.size(), largoDescripcion);
    return linea;
}

std::vector<std::string> lineas(const std::string &texto)
{
    std::vector<std::string> resultado;
    std::string::size_type inicio = 0;
    while (inicio < texto.size()) {
        auto fin = texto.find("\r\n", inicio);
        if (fin == std::string::npos)
            fin = texto.size();
        resultado.push_back(texto.substr(inicio, fin - inicio));
        inicio = fin + 2;
    }
    return resultado;
}

// Where the name ends: at the first '|', or for the column families also at
// the first two spaces.
std::string::size_type finNombre(const std::string &linea, bool hastaBarra)
{
    for (std::string::size_type i = 1; i < linea.size(); ++i) {
        if (linea[i] == '|' || (!hastaBarra && linea[i] == ' ' && i + 1 < linea.size() && linea[i + 1] == ' '))
            return i;
    }
    return linea.size();
}

// The name followed by " n": over the blanks behind its words where they leave
// two of them before the next column (none before a '|'), so that the columns
// stay where they were.
std::string numerada(const std::string &linea, bool hastaBarra, long n)
{
    const std::string sufijo = std::string(1, ' ').append(std::to_string(n));
    auto palabras = finNombre(linea, hastaBarra);
    auto blancos = palabras;
    if (hastaBarra) {
        while (palabras > 1 && linea[palabras - 1] == ' ')
            --palabras;
    } else {
        while (blancos < linea.size() && linea[blancos] == ' ')
            ++blancos;
    }
    const std::string::size_type margen = hastaBarra ? 0 : 2;
    const auto resto = palabras + (blancos - palabras >= sufijo.size() + margen ? sufijo.size() : 0);
    std::string resultado(linea, 0, palabras);
    resultado.append(sufijo).append(linea, resto);
    return resultado;
}

} // namespace

int main(int argc, char *argv[])
{
    long articulos = 0;
    if ((argc != 4 && !(argc == 5 && std::string(argv[4]) == "largas"))
        || std::from_chars(argv[3], argv[3] + std::char_traits<char>::length(argv[3]), articulos).ec != std::errc()
        || articulos < 0) {
        std::cerr << "uso: ferivo_generador CARPETA_MUESTRA CARPETA_SALIDA ARTÍCULOS [largas]\n";
        return 2;
    }
    const bool largas = argc == 5;
    for (const Fichero &f : ficheros) {
        std::ifstream entrada(std::string(argv[1]) + '/' + f.nombre, std::ios::binary);
        const std::string texto{std::istreambuf_iterator<char>(entrada), {}};
        const std::vector<std::string> muestra = lineas(texto);
        const long entradas = long(muestra.size()) / f.lineasPorEntrada;
        if (!entrada || entradas == 0) {
            std::cerr << "ferivo_generador: no hay entradas en " << argv[1] << '/' << f.nombre << '\n';
            return 1;
        }
        std::ofstream salida(std::string(argv[2]) + '/' + f.nombre, std::ios::binary);
        for (long i = 0; i < articulos; ++i) {
            const long e = i % entradas;
            const long vuelta = i / entradas;
            for (int l = 0; l < f.lineasPorEntrada; ++l) {
                std::string linea = muestra[std::size_t(e * f.lineasPorEntrada + l)];
                if (l == 0 && vuelta > 0)
                    linea = numerada(linea, f.nombreHastaBarra, vuelta);
                salida << (largas ? alargada(f, l, linea) : linea) << "\r\n";
            }
        }
        if (!salida) {
            std::cerr << "ferivo_generador: no se puede escribir " << argv[2] << '/' << f.nombre << '\n';
            return 1;
        }
    }
    return 0;
}
