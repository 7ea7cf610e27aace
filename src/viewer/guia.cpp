#include "guia.h"

#include <QFile>
#include <QTextBrowser>
#include <QVBoxLayout>

VentanaGuia::VentanaGuia(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("guia"));
    setWindowTitle(QStringLiteral("Guía del catálogo"));
    setAccessibleName(windowTitle());
    auto *texto = new QTextBrowser(this);
    texto->setObjectName(QStringLiteral("textoGuia"));
    texto->setAccessibleName(windowTitle());
    texto->setOpenExternalLinks(true);
    QFile guia(QStringLiteral(":/guia/catalogo.md"));
    if (guia.open(QIODevice::ReadOnly))
        texto->setMarkdown(QString::fromUtf8(guia.readAll()));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(texto);
    resize(780, 640);
}
