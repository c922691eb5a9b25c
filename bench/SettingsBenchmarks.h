#pragma once
// Benchmarks of reading and saving a settings file of the largest size the
// program takes, as a start-up and "save settings" do.

void registerSettingsBenchmarks();
