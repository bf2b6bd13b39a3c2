// Circle
* note
/* block */
&& end
