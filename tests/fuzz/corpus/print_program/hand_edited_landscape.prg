* by hand
func main()
local nErr  // the result
/* the printer check
   first */
if !isprinter()
   ? [no printer]
   quit
endif
hpprinton()
nerr := HPCONFIG('letter', 'l', 1, "II")  && landscape
HpSetFont()
hpbox(1, 1, 2.5, 10, 2, 'i')
HPBOX( .5 , 0.25 , .5 , 10.75 , 8 , [I] )
hpIAtSay(3, 1, 'Total: ' + "12 " + [o'clock "] + CHR(33) + ;
         chr( 65 ))
// Circle (only supported in release version)
hpiatsay(4, -1.5, "")
hpReset()
hpPrintOff()
retu (nil)
