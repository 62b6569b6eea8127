// Game components register themselves from their own source files.
