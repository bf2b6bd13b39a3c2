hpBox(-1, 1, 2, 2, 0, 'I')
hpBox(1, 1, 1, 2, 0, 'I')
hpIAtSay(10.9, 8, 'past the edge')
hpIAtSay(20, 1, 'off')
