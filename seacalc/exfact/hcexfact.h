// The external-factor entry: reads and deletes "TMPke.txt" and stores at
// result the ratio of the resistance with external factors to the calm-water
// resistance.
#pragma once

void hcexfactEntry(double speed, double resistance, double* result);
