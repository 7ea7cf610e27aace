#pragma once

#include <QTranslator>

// The texts that QCommandLineParser writes itself ("Usage: %1", "Options:",
// its own options and errors), in Spanish, like the rest of the help.
class AyudaEspanola : public QTranslator
{
public:
    using QTranslator::QTranslator;

    QString translate(const char *context, const char *sourceText, const char *disambiguation, int n) const override;
    bool isEmpty() const override { return false; }
};
