#include "magicos.h"

QStringList tiposMagicos() { return {}; }
std::optional<ObjetoMagico> calculaMagico(const OpcionesMagicas &) { return std::nullopt; }
std::optional<ControlesMagicos> controlesMagicos(int) { return std::nullopt; }
