#include "controles.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QListWidget>
#include <QRadioButton>
#include <QSignalBlocker>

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
