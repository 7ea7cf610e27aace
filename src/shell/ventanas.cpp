#include "ventanas.h"

Ventanas::Ventanas()
{
    form2.conecta(Form3, Form4, Form5, Form6);
}
