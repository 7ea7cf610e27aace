#include "guia.h"

#include "aspecto.h"
#include "secundaria.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr int margenCodigo = 8; // inside a code block's background, left and right
constexpr int sobreTitulo = 14; // above a heading
constexpr int bajoTitulo = 6;   // below a heading
constexpr int bajoParrafo = 6;  // below a paragraph of text
const QColor fondoCodigo(0xf2, 0xf2, 0xee);

bool esCodigo(const QTextBlock &bloque)
{
    return bloque.isValid() && bloque.blockFormat().hasProperty(QTextFormat::BlockCodeLanguage);
}

// The widest line of the document's code blocks in the font given.
qreal anchoCodigo(const QTextDocument &documento, const QFont &fija)
{
    const QFontMetricsF medida(fija);
    qreal ancho = 0;
    for (QTextBlock bloque = documento.begin(); bloque.isValid(); bloque = bloque.next()) {
        if (esCodigo(bloque))
            ancho = qMax(ancho, medida.horizontalAdvance(bloque.text()));
    }
    return ancho;
}

// Code blocks in the fixed-pitch face on a light background, each of their
// lines whole or, with parte, wrapped; room above and below the headings and
// below the paragraphs and lists outside tables.
void daEstilo(QTextDocument &documento, const QFont &fija, bool parte)
{
    QTextCursor cursor(&documento);
    cursor.beginEditBlock();
    QTextCharFormat letraFija;
    letraFija.setFont(fija);
    letraFija.setFontFixedPitch(true);
    for (QTextBlock bloque = documento.begin(); bloque.isValid(); bloque = bloque.next()) {
        QTextBlockFormat formato = bloque.blockFormat();
        cursor.setPosition(bloque.position());
        if (esCodigo(bloque)) {
            formato.setBackground(fondoCodigo);
            formato.setLeftMargin(formato.leftMargin() + margenCodigo);
            formato.setRightMargin(margenCodigo);
            formato.setNonBreakableLines(!parte);
            // Room between a code block and the text around it.
            if (!esCodigo(bloque.previous()))
                formato.setTopMargin(qMax(formato.topMargin(), qreal(bajoParrafo)));
            if (!esCodigo(bloque.next()))
                formato.setBottomMargin(qMax(formato.bottomMargin(), qreal(bajoParrafo)));
            cursor.setPosition(bloque.position() + bloque.length() - 1, QTextCursor::KeepAnchor);
            cursor.mergeCharFormat(letraFija);
        } else if (formato.headingLevel() > 0) {
            formato.setTopMargin(formato.headingLevel() == 1 ? 0 : sobreTitulo);
            formato.setBottomMargin(bajoTitulo);
        } else if (QTextList *lista = bloque.textList()) {
            // Below a list's last item.
            if (!bloque.next().isValid() || bloque.next().textList() != lista)
                formato.setBottomMargin(bajoParrafo);
        } else if (!cursor.currentTable()) {
            formato.setBottomMargin(bajoParrafo);
        }
        cursor.setBlockFormat(formato);
    }
    cursor.endEditBlock();
}

} // namespace

VentanaGuia::VentanaGuia(QWidget *parent, int anchoMaximo)
    : QWidget(parent, Qt::Window), m_texto(new QTextBrowser(this))
{
    setObjectName(QStringLiteral("guia"));
    setWindowTitle(QStringLiteral("Guía del catálogo"));
    setAccessibleName(windowTitle());
    m_texto->setObjectName(QStringLiteral("textoGuia"));
    m_texto->setAccessibleName(windowTitle());
    m_texto->setOpenExternalLinks(true);
    QFile guia(QStringLiteral(":/guia/catalogo.md"));
    if (guia.open(QIODevice::ReadOnly))
        m_texto->setMarkdown(QString::fromUtf8(guia.readAll()));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_texto);
    layout->addWidget(botonCerrar(*this));

    // As wide as the widest example line needs, up to most of the screen.
    QTextDocument &documento = *m_texto->document();
    const QFont fija = fuenteFija(12);
    const QMargins margenes = layout->contentsMargins();
    const int fuera = margenes.left() + margenes.right() + 2 * m_texto->frameWidth()
                      + m_texto->verticalScrollBar()->sizeHint().width()
                      + int(std::ceil(2 * documento.documentMargin())) + 2 * margenCodigo + 2;
    const int ancho = int(std::ceil(anchoCodigo(documento, fija))) + fuera;
    const QScreen *pantalla = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const QRect disponible = pantalla ? pantalla->availableGeometry() : QRect(0, 0, 1024, 768);
    const int maximo = anchoMaximo > 0 ? anchoMaximo : disponible.width() * 9 / 10;
    daEstilo(documento, fija, ancho > maximo);
    resize(qMin(maximo, qMax(ancho, 640)), qMin(720, disponible.height() * 8 / 10));
}
