#pragma once

class QButtonGroup;
class QGroupBox;

// A radio group: the QRadioButton children of a group box, numbered in the
// order of their names ("Lugar_0", "Lugar_1", …), so that checkedId() is the
// selected item's index (-1 with none) and idClicked() the user's click.
// Tabbing into the group lands on its selected item.
QButtonGroup *grupoDeRadio(QGroupBox &box);
