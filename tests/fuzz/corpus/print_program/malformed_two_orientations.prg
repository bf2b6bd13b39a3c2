hpConfig('LETTER', 'P', 1, 'II')
hpConfig('LETTER', 'L', 1, 'II')
