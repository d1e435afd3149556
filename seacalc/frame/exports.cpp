// The library's exports (being written).
