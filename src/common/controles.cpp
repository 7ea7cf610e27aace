#include "controles.h"

#include "aspecto.h"
#include "cajalineas.h"

#include <QButtonGroup>
#include <QClipboard>
#include <QComboBox>
#include <QCursor>
#include <QFocusEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyledItemDelegate>

namespace {

// Tabbing into a group lands on its selected item, so that a group is one stop
// in the order of tabbing; the arrow keys move within it.
class TabuladoAlElegido : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn) {
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            auto *button = static_cast<QAbstractButton *>(watched);
            QAbstractButton *checked = button->group() ? button->group()->checkedButton() : nullptr;
            if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) && checked && checked != button) {
                checked->setFocus(reason);
                return true;
            }
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            auto *button = static_cast<QAbstractButton *>(watched);
            if ((key == Qt::Key_Home || key == Qt::Key_End) && button->group()) {
                eligeExtremo(*button->group(), key == Qt::Key_Home);
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // The first or last item that can be chosen, by its number, is focused
    // and chosen as a click chooses it.
    static void eligeExtremo(QButtonGroup &group, bool first)
    {
        QAbstractButton *target = nullptr;
        for (QAbstractButton *b : group.buttons()) {
            if (!b->isVisibleTo(b->window()) || !b->isEnabled())
                continue;
            if (!target || (first ? group.id(b) < group.id(target) : group.id(b) > group.id(target)))
                target = b;
        }
        if (!target)
            return;
        target->setFocus(Qt::OtherFocusReason);
        if (!target->isChecked())
            target->click();
    }
};

// Ctrl+C on a result list copies its selected lines, or all of them.
class CopiaLineas : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->matches(QKeySequence::Copy)) {
            auto *list = static_cast<QAbstractItemView *>(watched);
            const QAbstractItemModel *model = list->model();
            QStringList lines;
            const bool all = !list->selectionModel() || !list->selectionModel()->hasSelection();
            for (int row = 0; model && row < model->rowCount(list->rootIndex()); ++row) {
                const QModelIndex index = model->index(row, 0, list->rootIndex());
                if (all || list->selectionModel()->isSelected(index))
                    lines << index.data().toString();
            }
            QGuiApplication::clipboard()->setText(lines.join(QLatin1Char('\n')));
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

// The margins that the item delegate leaves on either side of a line's text.
int margenLinea(const QListView &list)
{
    return 2 * (list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1);
}

// The width of the widest of n lines, margins included: largo(i) gives the
// length of line i, texto(i) its text.
template <typename Largo, typename Texto>
int anchoLineas(const QListView &list, qsizetype n, Largo largo, Texto texto)
{
    const QFontMetrics metrics(list.font());
    int width = 0;
    if (QFontInfo(list.font()).fixedPitch()) {
        // Every character is as wide as any other: the line with the most
        // characters is the widest, and one character tells how wide.
        qsizetype most = 0;
        for (qsizetype i = 0; i < n; ++i)
            most = qMax(most, largo(i));
        width = int(most) * metrics.horizontalAdvance(QStringLiteral("M"));
    } else {
        for (qsizetype i = 0; i < n; ++i)
            width = qMax(width, metrics.horizontalAdvance(texto(i)));
    }
    return width + margenLinea(list);
}

// The same for a list of lines.
template <typename Lines>
int anchoLineas(const QListView &list, const Lines &lines)
{
    return anchoLineas(
        list, lines.size(), [&](qsizetype i) { return lines[i].size(); },
        [&](qsizetype i) { return QStringView(lines[i]).toString(); });
}

// Every line of a list box as high as the others and as wide as the widest.
// The lines are measured when the box first lays them out, which for a
// window not shown yet is not at start-up.
class LineaUniforme : public QStyledItemDelegate
{
public:
    explicit LineaUniforme(QListView &list) : QStyledItemDelegate(&list), m_list(list) {}

    void anade(const QStringList &lines, int lineHeight, bool hadLines)
    {
        if (!hadLines) {
            m_width = 0;
            m_pending.clear();
        }
        m_pending += lines;
        m_height = lineHeight;
    }

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        if (!m_pending.isEmpty()) {
            m_width = qMax(m_width, anchoLineas(m_list, m_pending));
            m_pending.clear();
        }
        return {m_width, m_height};
    }

private:
    const QListView &m_list;
    mutable QStringList m_pending;
    mutable int m_width = 0;
    int m_height = 0;
};

} // namespace

QButtonGroup *grupoDeRadio(QGroupBox &box)
{
    auto *group = new QButtonGroup(&box);
    auto *tabbing = new TabuladoAlElegido(&box);
    const QString prefix = box.objectName() + QLatin1Char('_');
    const auto buttons = box.findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly);
    for (QRadioButton *button : buttons) {
        bool ok = false;
        const int id = button->objectName().mid(prefix.size()).toInt(&ok);
        if (button->objectName().startsWith(prefix) && ok) {
            group->addButton(button, id);
            button->installEventFilter(tabbing);
        }
    }
    return group;
}

void listaDeResultado(QAbstractItemView &list)
{
    list.setEnabled(true);
    list.setFocusPolicy(Qt::ClickFocus);
    list.setSelectionMode(QAbstractItemView::ExtendedSelection);
    list.setEditTriggers(QAbstractItemView::NoEditTriggers);
    fondoDeResultado(list);
    list.installEventFilter(new CopiaLineas(&list));
}

void eligeSinAviso(QComboBox &list, int index)
{
    const QSignalBlocker blocker(list);
    list.setCurrentIndex(index);
}

void eligeSinAviso(QListWidget &list, int row)
{
    const QSignalBlocker blocker(list);
    list.setCurrentRow(row);
}

void eligeSinAviso(CajaLineas &list, int row)
{
    const QSignalBlocker blocker(list);
    list.setCurrentRow(row);
}

void anadeLineas(QListWidget &list, const QStringList &lines, int lineHeight)
{
    auto *delegate = dynamic_cast<LineaUniforme *>(list.itemDelegate());
    if (!delegate) {
        delegate = new LineaUniforme(list);
        list.setItemDelegate(delegate);
        list.setUniformItemSizes(true);
    }
    delegate->anade(lines, lineHeight, list.count() > 0);
    list.addItems(lines);
}

void anadeLineas(CajaLineas &list, const QList<QStringView> &lines, int lineHeight)
{
    // The box's model gives the size of its lines itself.
    int width = anchoLineas(list, lines);
    if (list.count() > 0)
        width = qMax(width, list.lineas().tamanoLinea().width());
    list.lineas().setTamanoLinea(QSize(width, lineHeight));
    list.lineas().append(lines);
}

void muestraLineas(CajaLineas &list, const TextoCompacto &texto, QList<qsizetype> inicios, QList<qsizetype> fines,
                   int lineHeight)
{
    const auto inicio = [&](qsizetype i) { return !inicios.isEmpty() ? inicios[i] : i > 0 ? fines[i - 1] : 0; };
    const int width = anchoLineas(
        list, fines.size(), [&](qsizetype i) { return fines[i] - inicio(i); },
        [&](qsizetype i) { return texto.sliced(inicio(i), fines[i]); });
    list.lineas().setTamanoLinea(QSize(width, lineHeight));
    list.lineas().comparte(texto, std::move(inicios), std::move(fines));
}

CursorOcupado::CursorOcupado(bool muestra) : m_muestra(muestra)
{
    if (m_muestra)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

CursorOcupado::~CursorOcupado()
{
    if (m_muestra)
        QGuiApplication::restoreOverrideCursor();
}
