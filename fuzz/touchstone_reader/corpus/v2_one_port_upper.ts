[Version] 2.0
# Hz Y DB R 75
[Number of Ports] 1
[Number of Frequencies] 3
[Matrix Format] Upper
[Network Data]
1 -20 0 2 -21 5
3 -22 10
[End]
