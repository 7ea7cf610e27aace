#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The exit status of a command line that cannot be followed, or whose help or
// version cannot be written.
inline constexpr int salidaOrdenErronea = 2;

// A program's command line, declared once: its name, what it does, its options
// and its arguments. From that declaration come the Spanish --help, the
// --version line and the error messages, the same for every program. It needs
// no application object, so that --help and a wrong command line need no
// display.
//
//     LineaOrdenes linea(QStringLiteral("ferivo-precios"), QStringLiteral("Escribe la hoja de precios…"));
//     const QCommandLineOption salida = linea.opcion({"o", "salida"}, "Escribe en FICHERO.", "FICHERO");
//     linea.carpeta("La carpeta del catálogo.");
//     if (const std::optional<int> fin = LineaOrdenes::responde(linea.lee(QCoreApplication::arguments())))
//         return *fin;
//     if (const QString motivo = linea.motivoCarpeta(); !motivo.isEmpty())
//         return linea.falla(motivo);
//     const QString fichero = linea.valor(salida);
//
// Every message a program writes on stderr goes through dice(), falla() or
// responde(): "programa: motivo", on one line.
//
// -h, --help and -v, --version are declared by the constructor; the help lists
// the options in the order declared, then the arguments.
class LineaOrdenes
{
public:
    enum class Accion { Seguir, Ayuda, Version, Error };
    struct Lectura
    {
        Accion accion = Accion::Seguir;
        QString texto;    // Ayuda, Version: for stdout; Error: one line for stderr
        QString programa; // the program's name, for a message of responde()
        QString motivo;   // Error: the reason, as texto gives it after the program's name
    };

    // programa: the name in the usage line, the version line and in front of
    // errors. descripcion: the lines under the usage line, broken where they
    // should be. The help is read at 80 columns: a paragraph of descripcion,
    // or of an option's or argument's, with a longer line is filled again.
    LineaOrdenes(const QString &programa, const QString &descripcion);

    // An option; valor names its value ("FICHERO"), none for an option without
    // one. Its description may hold line breaks.
    QCommandLineOption opcion(const QStringList &nombres, const QString &descripcion, const QString &valor = {});
    // An argument, as the help lists it; sintaxis is how the usage line writes
    // it ("[CARPETA]" for one that may be left out), by default its name.
    void argumento(const QString &nombre, const QString &descripcion, const QString &sintaxis = {});
    // The argument CARPETA of a program that reads one folder, which may be
    // left out ("[CARPETA]"): lee() gives Error for a second one.
    void carpeta(const QString &descripcion);

    // Reads the arguments (the first is the program's name). Ayuda and Version
    // when asked for; Error for an unknown option or a wrong value, naming the
    // first argument that is wrong as it was written (one of several short
    // options written together, "-rx", by its letter) and for a second
    // folder where carpeta() declared one ("sobra el argumento «x»: se lee una
    // sola carpeta"); else Seguir, and the options and arguments can be asked
    // for.
    Lectura lee(const QStringList &argumentos);
    bool activa(const QCommandLineOption &opcion) const;
    QString valor(const QCommandLineOption &opcion) const;
    QStringList argumentos() const;
    // The folder given, as written; empty when none was.
    QString carpetaDada() const;
    // Why the folder given cannot be read as one: "no existe la carpeta «x»",
    // "«x» es un fichero, no una carpeta", "«x» no es una carpeta". Empty when
    // it is a folder or none was given.
    QString motivoCarpeta() const;

    QString ayuda() const;
    QString version() const;
    // A message of the program's: "programa: motivo", on one line (a control
    // character in motivo is escaped as cita() escapes it).
    QString error(const QString &motivo) const;
    // Writes error(motivo) on stderr: a warning, or an error before falla().
    void dice(const QString &motivo) const;
    // The same before a program has its LineaOrdenes, or without one.
    static void dice(const QString &programa, const QString &motivo);
    // Writes error(motivo) on stderr and gives estado, the exit status of an
    // error that ends the program.
    int falla(const QString &motivo, int estado = salidaOrdenErronea) const;
    // Every option as the help writes it: "-h", "--help", ...
    QStringList nombresOpciones() const;

    // Writes a help or version to stdout, an error to stderr, and gives the exit
    // status: 0, or salidaOrdenErronea for an error and for a help or version
    // that could not be written (then said on stderr). None for Seguir.
    static std::optional<int> responde(const Lectura &lectura);

private:
    struct Argumento
    {
        QString nombre;
        QString descripcion;
        QString sintaxis;
    };
    QString motivoDelFallo(const QStringList &argumentos) const;
    const QCommandLineOption *declarada(const QString &nombre) const;

    QString m_programa;
    QString m_descripcion;
    QList<QCommandLineOption> m_opciones;
    QList<Argumento> m_argumentos;
    bool m_carpeta = false;
    QCommandLineParser m_parser;
};

// A text that a message names, between «»: "«armas\nhierbas»". It stays on one
// line: a control character, a line or paragraph separator or an invisible
// format character is written as an escape ("\n", "\t", "\r", "\x1b",
// "\u2028"), and so is a lone surrogate. Every message that quotes what the
// user gave quotes it so.
QString cita(QStringView texto);
