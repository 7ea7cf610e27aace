#pragma once

#include "vendal2.h"
#include "vendal3.h"
#include "vendal4.h"
#include "vendal5.h"
#include "vendal6.h"

// The program's five windows, created in this order and living until the end:
// the main window, then the buy, sell, weapon and armour dialogs, hidden.
struct Ventanas
{
    Ventanas();

    Tform2 form2;
    TForm3 Form3;
    TForm4 Form4;
    TForm5 Form5{Form3, Form4};
    TForm6 Form6{Form3, Form4};
};
