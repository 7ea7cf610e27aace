#include "controles.h"

#include <QButtonGroup>
#include <QClipboard>
#include <QComboBox>
#include <QFocusEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QPalette>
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
            if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) && checked
                && checked != button) {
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

// Every line of a list box as high as the others and as wide as the widest.
class LineaUniforme : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override { return size; }

    QSize size;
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
    QPalette palette = list.palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    list.setPalette(palette);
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

void anadeLineas(QListWidget &list, const QStringList &lines, int lineHeight)
{
    auto *delegate = dynamic_cast<LineaUniforme *>(list.itemDelegate());
    if (!delegate) {
        delegate = new LineaUniforme(&list);
        list.setItemDelegate(delegate);
        list.setUniformItemSizes(true);
    }
    // In a fixed-pitch font the line with the most characters is the widest,
    // which spares measuring every line of a long catalogue.
    const QFontMetrics metrics(list.font());
    int width = 0;
    if (QFontInfo(list.font()).fixedPitch()) {
        const QString *longest = nullptr;
        for (const QString &line : lines) {
            if (!longest || line.size() > longest->size())
                longest = &line;
        }
        width = longest ? metrics.horizontalAdvance(*longest) : 0;
    } else {
        for (const QString &line : lines)
            width = qMax(width, metrics.horizontalAdvance(line));
    }
    // The delegate's own margins on either side of the text.
    const int margin = 2 * (list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1);
    if (list.count() > 0)
        width = qMax(width, delegate->size.width() - margin);
    delegate->size = QSize(width + margin, lineHeight);
    list.addItems(lines);
}
