// Replaced by the stand-in's server.
