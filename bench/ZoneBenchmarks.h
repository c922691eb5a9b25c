#pragma once
// The idle second's cost of following the time zone: a wait of the event
// loop with the look at the zone's file each tick ("work"), beside the same
// wait with an inotify watch of its folder as one more descriptor for select
// to poll, the other way of following it ("floor").

void registerZoneBenchmarks();
