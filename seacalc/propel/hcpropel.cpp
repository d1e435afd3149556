#include "seacalc/propel/hcpropel.h"

void hcpropelEntry(double) {}
