hpIAtSay(1, 1, 'a' + CHR(300))
