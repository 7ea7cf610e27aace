/*
 * Answers each herb line with a null QString, without reading it.
 */
#include "hierbas.h"

QString lineaCodigos(QStringView) { return {}; }
