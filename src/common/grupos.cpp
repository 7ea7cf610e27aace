/*
 * Builds a button group, owned by the box, from the radio buttons whose object names end in their
 * id.
 */
#include "grupos.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>

QButtonGroup *grupoDeRadio(QGroupBox &box)
{
    auto *group = new QButtonGroup(&box);
    const QString prefix = box.objectName() + QLatin1Char('_');
    const auto buttons = box.findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly);
    for (QRadioButton *button : buttons) {
        bool ok = false;
        const int id = button->objectName().mid(prefix.size()).toInt(&ok);
        // A failed toInt() gives 0, which ok tells from a real 0.
        if (button->objectName().startsWith(prefix) && ok)
            group->addButton(button, id);
    }
    return group;
}
