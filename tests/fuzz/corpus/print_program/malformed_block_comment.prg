hpReset()

/* never
closed
