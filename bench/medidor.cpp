// Times whole processes from their start to their end and reads their peak
// resident memory, for the rows of the benchmark table.
//
//     ferivo_medidor pares RUNS MEASURE ARTICLES -- PROGRAM ARGS... -- FLOOR ARGS...
//         runs the program and the floor in alternation, RUNS pairs after one
//         pair to warm up, and prints the median of the paired ratios and the
//         median times of both;
//     ferivo_medidor memoria RUNS MEASURE ARTICLES -- PROGRAM ARGS...
//         prints the median peak resident memory.
//
// Rows are printed as CSV: measure,articles,value,unit.
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char **environ;

namespace {

struct Ejecucion
{
    double ms;
    double mib;
};

Ejecucion ejecuta(const std::vector<char *> &orden)
{
    const auto inicio = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawnp(&pid, orden[0], nullptr, nullptr, orden.data(), environ) != 0) {
        std::fprintf(stderr, "ferivo_medidor: no se puede arrancar %s\n", orden[0]);
        std::exit(1);
    }
    int estado = 0;
    rusage uso{};
    if (wait4(pid, &estado, 0, &uso) != pid || !WIFEXITED(estado) || WEXITSTATUS(estado) != 0) {
        std::fprintf(stderr, "ferivo_medidor: %s no terminó bien (estado %d)\n", orden[0], estado);
        std::exit(1);
    }
    const std::chrono::duration<double, std::milli> ms = std::chrono::steady_clock::now() - inicio;
    return {ms.count(), double(uso.ru_maxrss) / 1024.0};
}

double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const auto n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The arguments between one "--" and the next (or the end), null-terminated.
std::vector<char *> orden(int argc, char *argv[], int &i)
{
    std::vector<char *> resultado;
    if (i < argc && std::strcmp(argv[i], "--") == 0)
        ++i;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i)
        resultado.push_back(argv[i]);
    resultado.push_back(nullptr);
    return resultado;
}

int uso()
{
    std::fputs("uso: ferivo_medidor pares|memoria VECES MEDIDA ARTÍCULOS -- PROGRAMA ARGS... [-- SUELO ARGS...]\n",
               stderr);
    return 2;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 7)
        return uso();
    const std::string modo = argv[1];
    int veces = 0;
    if (std::from_chars(argv[2], argv[2] + std::strlen(argv[2]), veces).ec != std::errc() || veces < 1)
        return uso();
    const std::string medida = argv[3];
    const std::string articulos = argv[4];
    int i = 5;
    const std::vector<char *> programa = orden(argc, argv, i);
    if (programa.size() < 2)
        return uso();

    if (modo == "pares") {
        const std::vector<char *> suelo = orden(argc, argv, i);
        if (suelo.size() < 2)
            return uso();
        ejecuta(programa);
        ejecuta(suelo);
        std::vector<double> razones, tiempos, tiemposSuelo;
        for (int n = 0; n < veces; ++n) {
            // Which of the two goes first changes every pair, so that neither
            // always follows the other.
            double a = 0, b = 0;
            if (n % 2 == 0) {
                a = ejecuta(programa).ms;
                b = ejecuta(suelo).ms;
            } else {
                b = ejecuta(suelo).ms;
                a = ejecuta(programa).ms;
            }
            razones.push_back(a / b);
            tiempos.push_back(a);
            tiemposSuelo.push_back(b);
        }
        std::printf("%s,%s,%.3f,x\n", medida.c_str(), articulos.c_str(), mediana(razones));
        std::printf("%s (programa),%s,%.1f,ms\n", medida.c_str(), articulos.c_str(), mediana(tiempos));
        std::printf("%s (suelo),%s,%.1f,ms\n", medida.c_str(), articulos.c_str(), mediana(tiemposSuelo));
        return 0;
    }
    if (modo == "memoria") {
        std::vector<double> memoria;
        for (int n = 0; n < veces; ++n)
            memoria.push_back(ejecuta(programa).mib);
        std::printf("%s,%s,%.1f,MiB\n", medida.c_str(), articulos.c_str(), mediana(memoria));
        return 0;
    }
    return uso();
}
