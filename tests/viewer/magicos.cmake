# The viewer's logic without its window: magic item pricing and herb codes.
ferivo_test(tst_magicos SOURCES tst_magicos.cpp LIBS ferivo_viewer_core)
ferivo_test(tst_hierbas SOURCES tst_hierbas.cpp LIBS ferivo_viewer_core)
