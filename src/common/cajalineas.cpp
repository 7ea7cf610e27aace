#include "cajalineas.h"

#include <QFontMetricsF>
#include <QItemSelectionModel>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyledItemDelegate>

namespace {

// Paints a box's lines as the style does, for less: a line is only text in
// the box's font, so it is its text where the style would put it, in the
// palette's colours, on the highlight when it is selected. The current line
// of a box with focus, which may show a focus frame, and lines lower than
// their text, which the style cuts, are left to the style.
class DelegadoLinea : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QFontMetricsF metrics(option.font);
        const int height = int(metrics.height());
        if (option.state & QStyle::State_HasFocus || height > option.rect.height()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QPalette::ColorGroup group = QPalette::Disabled;
        if (option.state & QStyle::State_Enabled)
            group = option.state & QStyle::State_Active ? QPalette::Normal : QPalette::Inactive;
        const bool selected = option.state & QStyle::State_Selected;
        if (selected)
            painter->fillRect(option.rect, option.palette.brush(group, QPalette::Highlight));
        const int margin =
            option.widget->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option.widget) + 1;
        // Centred as the style centres a line: on whole pixels.
        const int top = option.rect.y() + (option.rect.height() - height) / 2;
        painter->setFont(option.font);
        painter->setPen(option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
        painter->drawText(QPointF(option.rect.x() + margin, top + metrics.ascent()),
                          static_cast<const LineasCompactas *>(index.model())->text(index.row()));
    }
};

} // namespace

void LineasCompactas::append(const QList<QStringView> &lines)
{
    if (lines.isEmpty())
        return;
    qsizetype size = m_texto.size();
    for (QStringView line : lines)
        size += line.size();
    beginInsertRows({}, count(), count() + int(lines.size()) - 1);
    const bool seguidas = m_inicios.isEmpty() && (m_fines.isEmpty() ? 0 : m_fines.last()) == m_texto.size();
    if (!seguidas) {
        // Lines that stand apart in a shared text: the new ones follow it.
        QList<qsizetype> inicios;
        inicios.reserve(count() + lines.size());
        for (int row = 0; row < count(); ++row)
            inicios.append(inicio(row));
        m_inicios = std::move(inicios);
    }
    m_fines.reserve(m_fines.size() + lines.size());
    m_texto.reserve(size);
    for (QStringView line : lines) {
        if (!seguidas)
            m_inicios.append(m_texto.size());
        m_texto.append(line);
        m_fines.append(m_texto.size());
    }
    endInsertRows();
}

void LineasCompactas::comparte(const TextoCompacto &texto, QList<qsizetype> inicios, QList<qsizetype> fines)
{
    Q_ASSERT(inicios.isEmpty() || inicios.size() == fines.size());
    beginResetModel();
    m_texto = texto;
    m_inicios = std::move(inicios);
    m_fines = std::move(fines);
    endResetModel();
}

void LineasCompactas::clear()
{
    beginResetModel();
    m_texto.clear();
    m_inicios.clear();
    m_fines.clear();
    endResetModel();
}

QString LineasCompactas::text(int row) const
{
    if (row < 0 || row >= count())
        return {};
    return m_texto.sliced(inicio(row), m_fines[row]);
}

int LineasCompactas::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant LineasCompactas::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::SizeHintRole)
        return m_tamano.isValid() ? QVariant(m_tamano) : QVariant();
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    return text(index.row());
}

CajaLineas::CajaLineas(QWidget *parent) : QListView(parent), m_lineas(this)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Lines cleared while detached leave no row behind.
    connect(&m_lineas, &QAbstractItemModel::modelReset, this, [this] { m_fila = -1; });
}

CajaLineas &CajaLineas::vista()
{
    if (m_unida)
        return *this;
    m_unida = true;
    // Set with the lines: a box never shown never paints.
    setItemDelegate(new DelegadoLinea(this));
    setModel(&m_lineas);
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { emit currentRowChanged(current.isValid() ? current.row() : -1); });
    // The row chosen before is there already: choosing it again is no change.
    if (m_fila >= 0) {
        const QSignalBlocker blocker(this);
        setCurrentIndex(m_lineas.index(m_fila));
    }
    return *this;
}

void CajaLineas::showEvent(QShowEvent *event)
{
    vista();
    QListView::showEvent(event);
}

int CajaLineas::currentRow() const
{
    if (!m_unida)
        return m_fila;
    return currentIndex().isValid() ? currentIndex().row() : -1;
}

void CajaLineas::setCurrentRow(int row)
{
    if (!m_unida) {
        const int fila = row >= 0 && row < count() ? row : -1;
        if (fila != m_fila) {
            m_fila = fila;
            emit currentRowChanged(fila);
        }
        return;
    }
    const QModelIndex index = m_lineas.index(row);
    if (index.isValid())
        setCurrentIndex(index);
    else
        selectionModel()->clearCurrentIndex();
}

std::optional<QString> CajaLineas::currentText() const
{
    const int row = currentRow();
    if (row < 0)
        return std::nullopt;
    return text(row);
}
