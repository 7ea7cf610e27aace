// Writes a catalogue of a given number of articles per family, made from the
// entries of the sample catalogue: they are repeated in turn, and every copy
// after the first gets a number after its name, so that names stay distinct
// and the lookups by name walk as far as they would in a real catalogue.
//
//     ferivo_generador SAMPLE_DIR OUT_DIR ARTICLES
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
};

constexpr Fichero ficheros[] = {
    {"cosas.eng", 2, false}, {"transpor.eng", 2, false}, {"armadura.eng", 2, false},
    {"armas.eng", 2, true},  {"plantas.eng", 4, true},
};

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
    if (argc != 4
        || std::from_chars(argv[3], argv[3] + std::char_traits<char>::length(argv[3]), articulos).ec != std::errc()
        || articulos < 0) {
        std::cerr << "uso: ferivo_generador CARPETA_MUESTRA CARPETA_SALIDA ARTÍCULOS\n";
        return 2;
    }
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
                const std::string &linea = muestra[std::size_t(e * f.lineasPorEntrada + l)];
                salida << (l == 0 && vuelta > 0 ? numerada(linea, f.nombreHastaBarra, vuelta) : linea) << "\r\n";
            }
        }
        if (!salida) {
            std::cerr << "ferivo_generador: no se puede escribir " << argv[2] << '/' << f.nombre << '\n';
            return 1;
        }
    }
    return 0;
}
