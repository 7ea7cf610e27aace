/*
 * Draws the search results and drives the window around them. A change of the query or of the
 * index runs refresca(), which searches the model, makes the first row current and updates the
 * count. elige() takes the result of the current or double-clicked row, hides the window and emits
 * it. The delegate works in two steps: disposicion() places the texts and cuts those that may give
 * way, and paint() draws them over the style's own row background. The index is a plain pointer
 * this window doesn't own, so it has to outlive its use here or be replaced through fijaIndice().
 */
#include "buscador.h"

#include "aspecto.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

constexpr QSize tamanoVentana(520, 400);
constexpr int margen = 4;

QFont negrita(QFont fuente)
{
    fuente.setBold(true);
    return fuente;
}

QFont cursiva(QFont fuente)
{
    fuente.setItalic(true);
    return fuente;
}

// The text cut after the last of its whole words that fits, with "…"; cut
// within a word only when not even its first word fits.
QString cortaEnPalabras(const QFontMetrics &medidas, const QString &texto, int ancho)
{
    if (medidas.horizontalAdvance(texto) <= ancho)
        return texto;
    // Tries the spaces from the last one backwards: "una espada larga" is cut at 10, then at 3.
    // Stopping at fin > 0 avoids an empty cut and keeps fin - 1 from reaching -1, which
    // lastIndexOf() would take as the end of the text.
    for (qsizetype fin = texto.lastIndexOf(u' '); fin > 0; fin = texto.lastIndexOf(u' ', fin - 1)) {
        const QString corto = conPuntosSuspensivos(QStringView(texto).first(fin));
        if (medidas.horizontalAdvance(corto) <= ancho)
            return corto;
    }
    return medidas.elidedText(texto, Qt::ElideRight, ancho);
}

} // namespace

// Fills the first line from the right edge inwards and the second from the left. The texts are
// measured with the fonts paint() draws them in, so a font changed there has to change here too.
DelegadoResultado::Disposicion DelegadoResultado::disposicion(const QStyleOptionViewItem &option,
                                                              const FilaResultado &fila)
{
    QRect caja = option.rect.adjusted(margen, margen / 2, -margen, -margen / 2);
    // Within what the view shows of its rows, whatever their width.
    if (const auto *vista = qobject_cast<const QAbstractItemView *>(option.widget))
        caja.setRight(std::min(caja.right(), vista->viewport()->width() - 1 - margen));
    // An odd pixel goes to the second line: a height of 33 gives lines of 16 and 17.
    const int alto = caja.height() / 2;
    const QRect primera(caja.left(), caja.top(), caja.width(), alto);
    const QRect segunda(caja.left(), caja.top() + alto, caja.width(), caja.height() - alto);
    const QFontMetrics &medidas = option.fontMetrics;
    Disposicion d;

    // The price and its place, whole, at the right; the name in what is left.
    const int anchoEnLugar = medidas.horizontalAdvance(fila.enLugar);
    // QRect::right() is the last pixel inside, hence the + 1: a line from 4 to 303 puts a text 50
    // wide at 254, ending on 303.
    d.enLugar = {QRect(primera.right() + 1 - anchoEnLugar, primera.top(), anchoEnLugar, alto), fila.enLugar};
    // Without a place its box is empty and starts just past the right edge, so dropping the space
    // lets the price end flush with that edge.
    const int espacio = fila.enLugar.isEmpty() ? 0 : medidas.horizontalAdvance(u' ');
    const int anchoPrecio = medidas.horizontalAdvance(fila.precio);
    d.precio = {QRect(d.enLugar.caja.left() - espacio - anchoPrecio, primera.top(), anchoPrecio, alto), fila.precio};
    // Clamped to 0, since a wide price in a narrow view would otherwise give the name a negative
    // width.
    const int anchoNombre = std::max(0, d.precio.caja.left() - 2 * margen - primera.left());
    d.nombre = {QRect(primera.left(), primera.top(), anchoNombre, alto),
                QFontMetrics(negrita(option.font)).elidedText(fila.nombre, Qt::ElideRight, anchoNombre)};

    // Its place, then the words around the match in what is left.
    const int anchoLugar = std::min(medidas.horizontalAdvance(fila.lugar), segunda.width());
    d.lugar = {QRect(segunda.left(), segunda.top(), anchoLugar, segunda.height()),
               medidas.elidedText(fila.lugar, Qt::ElideRight, segunda.width())};
    const int desde = d.lugar.caja.right() + 1 + 3 * margen;
    const int anchoFragmento = segunda.right() + 1 - desde;
    // Room for fewer than four average characters shows no fragment: with an average of 7 pixels,
    // 27 are too few and 28 enough. The piece then keeps its empty text, which paint() skips.
    if (!fila.fragmento.isEmpty() && anchoFragmento >= 4 * medidas.averageCharWidth()) {
        d.fragmento = {QRect(desde, segunda.top(), anchoFragmento, segunda.height()),
                       cortaEnPalabras(QFontMetrics(cursiva(option.font)), fila.fragmento, anchoFragmento)};
    }
    return d;
}

void DelegadoResultado::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem fondo = option;
    initStyleOption(&fondo, index);
    // With the text cleared the style draws just the row's background and its selection; otherwise
    // its own text would lie under the pieces drawn below.
    fondo.text.clear();
    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &fondo, painter, widget);

    const bool elegida = option.state & QStyle::State_Selected;
    const QPalette::ColorGroup grupo = option.state & QStyle::State_Active ? QPalette::Active : QPalette::Inactive;
    const QColor texto = option.palette.color(grupo, elegida ? QPalette::HighlightedText : QPalette::Text);
    // On a selected row the secondary texts take the highlight's text colour too, because the
    // placeholder colour is chosen for the normal background.
    const QColor secundario = elegida ? texto : option.palette.color(grupo, QPalette::PlaceholderText);

    const Disposicion d = disposicion(option, index.data(ModeloResultados::FilaRol).value<FilaResultado>());
    const auto pinta = [painter](const Pieza &pieza, const QFont &fuente, const QColor &color) {
        if (pieza.texto.isEmpty())
            return;
        painter->setFont(fuente);
        painter->setPen(color);
        painter->drawText(pieza.caja, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, pieza.texto);
    };
    // The view uses the same painter for its other rows, so the font and pen set here must not
    // stay in it.
    painter->save();
    pinta(d.nombre, negrita(option.font), texto);
    pinta(d.precio, option.font, texto);
    pinta(d.enLugar, option.font, secundario);
    pinta(d.lugar, option.font, secundario);
    pinta(d.fragmento, cursiva(option.font), secundario);
    painter->restore();
}

QSize DelegadoResultado::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    // Two text lines plus the margen / 2 that disposicion() takes off above and below: a font 16
    // high gives 2 * 16 + 4 = 36.
    return {0, 2 * option.fontMetrics.height() + margen};
}

Buscador::Buscador(ModeloResultados::Lugares lugar, ModeloResultados::Lineas linea, QWidget *parent)
    : QDialog(parent), m_consulta(new QLineEdit(this)), m_resultados(new QListView(this)), m_cuenta(new QLabel(this)),
      m_modelo(std::move(lugar), std::move(linea), this)
{
    setObjectName(QStringLiteral("buscador"));
    fijaAspecto(*this, tamanoVentana);
    setWindowTitle(QStringLiteral("Buscar en el catálogo"));

    auto *etiqueta = new QLabel(QStringLiteral("&Buscar:"), this);
    etiqueta->setBuddy(m_consulta);
    m_consulta->setObjectName(QStringLiteral("consulta"));
    m_consulta->setAccessibleName(QStringLiteral("Buscar"));
    m_consulta->setAccessibleDescription(QStringLiteral("Palabras del nombre o la descripción de un artículo"));
    // The filter sees the keys before the line edit does, which is what lets eventFilter() divert
    // some of them to the list.
    m_consulta->installEventFilter(this);

    m_resultados->setObjectName(QStringLiteral("resultados"));
    m_resultados->setAccessibleName(QStringLiteral("Resultados"));
    m_resultados->setModel(&m_modelo);
    m_resultados->setItemDelegate(new DelegadoResultado(m_resultados));
    // Lets the view measure one row for all of them; this holds as long as sizeHint() depends on
    // the font and not on the row.
    m_resultados->setUniformItemSizes(true);
    m_resultados->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_resultados->setSelectionMode(QAbstractItemView::SingleSelection);
    m_resultados->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The line edit keeps the focus: the list is moved through from there.
    m_resultados->setFocusPolicy(Qt::NoFocus);

    m_cuenta->setObjectName(QStringLiteral("cuenta"));
    // Its name is its text, "12 artículos", or what to type.
    m_cuenta->setAccessibleDescription(QStringLiteral("Número de resultados"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(etiqueta);
    layout->addWidget(m_consulta);
    layout->addWidget(m_resultados, 1);
    layout->addWidget(m_cuenta);

    connect(m_consulta, &QLineEdit::textChanged, this, &Buscador::refresca);
    connect(m_consulta, &QLineEdit::returnPressed, this, [this] { elige(m_resultados->currentIndex()); });
    connect(m_resultados, &QListView::doubleClicked, this, &Buscador::elige);
    // Nothing has been typed and no index is set yet, so no signal would fill in the count's first
    // text.
    refresca();
}

void Buscador::fijaIndice(const IndiceBusqueda *indice)
{
    m_indice = indice;
    refresca();
}

void Buscador::abre()
{
    // With the old query selected, the first key typed replaces it.
    m_consulta->selectAll();
    m_consulta->setFocus();
    show();
    raise();
    activateWindow();
}

bool Buscador::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_consulta && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent *>(event)->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            // The list never gets the keyboard focus, so the key is handed to it directly;
            // returning true then keeps the line edit from acting on it as well.
            QCoreApplication::sendEvent(m_resultados, event);
            return true;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void Buscador::refresca()
{
    m_modelo.busca(m_indice, m_consulta->text());
    // Row 0 becomes current so that Enter chooses the first result straight away. Without results
    // there is no current row, and elige() ignores the invalid index Enter then passes.
    if (m_modelo.rowCount() > 0)
        m_resultados->setCurrentIndex(m_modelo.index(0));
    m_cuenta->setText(m_modelo.textoCuenta());
}

void Buscador::elige(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    // Taken into a local before the signal goes out, so a receiver that starts another search
    // doesn't replace the object it was handed.
    const ResultadoBusqueda resultado = m_modelo.resultado(index.row());
    hide();
    emit elegido(resultado);
}
