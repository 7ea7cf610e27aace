#pragma once

class QWidget;

// What a screen reader is told about the windows, beyond what Qt tells it by
// itself: the main window is a frame; a drop-down list can be labelled by a
// control other than a label (etiquetaAccesible); a radio button is labelled
// by its group also when the group shows no caption, and its name drops the
// blanks that pad its caption. Installed once, before the first window is
// created, so that no interface is made before it.
void instalaAccesibilidad();

// On the desktop's accessibility bus a drop-down list is named by its current
// item, which a screen reader speaks as its value (Qt offers it no other way),
// and it is labelled by the control that its caption stands on. For a list
// without a label of its own, caption is that control: the radio button or
// the text beside it.
void etiquetaAccesible(QWidget &list, QWidget &caption);

// Tells a list that stands under column headings, in their order from left to
// right, what its columns are: "Columnas: Name, Time, Weight, Description".
// The headings are the labels beside it that stand over it.
void describeColumnas(QWidget &list);
