#pragma once
// Counts every allocation the display tests make, for the steps that must
// make none.

long allocationCount();
