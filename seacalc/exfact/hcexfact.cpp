#include "seacalc/exfact/hcexfact.h"

void hcexfactEntry(double, double, double*) {}
