#pragma once
// Counts every allocation a test program makes, for the steps that must make
// none. Linking AllocationCount.cpp into a test program replaces its global
// allocation functions; each test program links it at most once.

long allocationCount();
