hpPrintOn()
hpCircle(1, 2, 3)
