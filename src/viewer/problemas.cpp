#include "problemas.h"

#include "aspecto.h"
#include "catalogo.h"
#include "informe.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

VentanaProblemas::VentanaProblemas(QWidget *parent) : QWidget(parent, Qt::Window), m_texto(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("problemas"));
    setWindowTitle(QStringLiteral("Problemas del catálogo"));
    setAccessibleName(windowTitle());
    m_texto->setObjectName(QStringLiteral("textoProblemas"));
    m_texto->setAccessibleName(QStringLiteral("Avisos del catálogo"));
    m_texto->setReadOnly(true);
    m_texto->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_texto->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_texto->setFont(fuenteFija(13));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_texto);
    resize(900, 420);
}

void VentanaProblemas::muestra(const Catalogo &catalogo)
{
    m_texto->setPlainText(informe(comprobacionesDe(catalogo)).join(u'\n'));
}

QString VentanaProblemas::texto() const
{
    return m_texto->toPlainText();
}
