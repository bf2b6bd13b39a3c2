hpReset()
