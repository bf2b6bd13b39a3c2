/****
* Program .............: TEST3.PRG (default filename for demo)
* Notice ..............: Copyright (c) Your Company Here. All Rights Reserved
* Author(s) ...........: Your Name Here
* Date Started ........: Mon Dec 07 09:05:00 2026

* Application Name ....: Varnok Form 3.0/DOS for Varnok 3.0 Library
* Compile .............: /a /m /n /w /v
* Link ................: 
* Version .............: 1.0
* Purpose .............: Show ROVAVORORO for Varnok 3.0
* NOTE.................: This file generated with RovavoRoro 3.0
*                        from Tassenby-Merrow. Information: (555) 010-4477.
*/
 
 
FUNCTION MAIN()
LOCAL nErr
 
 
IF !ISPRINTER()
   ? 'ERROR: Printer problem.'
   QUIT
END

? 'Printing, please wait ...'
hpPrintOn()
nErr := hpConfig('LETTER', 'P', 1, 'II')
IF nErr < 0
   ? 'ERROR: hpConfig() call - aborting.'
   QUIT
END

hpSetFont()


// Box/Rectangle
hpBox(2.00, 1.00, 3.25, 4.50, 5, 'I')

// Circle (only supported in release version)

// Line
hpBox(10.00, 0.75, 10.00, 7.50, 1, 'I')

// Line
hpBox(0.50, 4.25, 9.30, 4.25, 3, 'I')

// Text
hpIAtSay(1.50, 2.00, "Invoice No. 1")

hpReset()
hpPrintOff()
 
RETURN (NIL)
