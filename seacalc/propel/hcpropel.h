// The propeller entry: runs propeller task 1, 2 or 3 by its mode number.
#pragma once

void hcpropelEntry(double mode);
