hpPrintOn()
hpIAtSay(1, 1, "abc)
