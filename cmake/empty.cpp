// Keeps a library target non-empty while its folders hold no source yet.
