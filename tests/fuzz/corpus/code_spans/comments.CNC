G0X1.(RAPID)Z2.
(NO CLOSE X1.
()
X1.(A)(B)Z
  G01  X  1.5  
