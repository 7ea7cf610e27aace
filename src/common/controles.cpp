#include "controles.h"

#include "cajalineas.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFocusEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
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
            if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) && checked
                && checked != button) {
                checked->setFocus(reason);
                return true;
            }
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

namespace {

QString texto(const QString &line)
{
    return line;
}

QString texto(QStringView line)
{
    return line.toString();
}

// Makes every line of the box lineHeight high and the box as wide as its
// widest line, the lines about to be added counted.
template <typename Lines>
void ajustaLineas(QListView &list, bool hadLines, const Lines &lines, int lineHeight)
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
        qsizetype longest = -1;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (longest < 0 || lines[i].size() > lines[longest].size())
                longest = i;
        }
        width = longest >= 0 ? metrics.horizontalAdvance(texto(lines[longest])) : 0;
    } else {
        for (const auto &line : lines)
            width = qMax(width, metrics.horizontalAdvance(texto(line)));
    }
    // The delegate's own margins on either side of the text.
    const int margin = 2 * (list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1);
    if (hadLines)
        width = qMax(width, delegate->size.width() - margin);
    delegate->size = QSize(width + margin, lineHeight);
}

} // namespace

void eligeSinAviso(CajaLineas &list, int row)
{
    const QSignalBlocker blocker(list);
    list.setCurrentRow(row);
}

void anadeLineas(QListWidget &list, const QStringList &lines, int lineHeight)
{
    ajustaLineas(list, list.count() > 0, lines, lineHeight);
    list.addItems(lines);
}

void anadeLineas(CajaLineas &list, const QList<QStringView> &lines, int lineHeight)
{
    ajustaLineas(list, list.count() > 0, lines, lineHeight);
    list.lineas().append(lines);
}
