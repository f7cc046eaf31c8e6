; 硬件实验五 8255输出方波
; 入口 0580H，不停循环。
; 作用：8255（U1，8000H）方式 0，PA 口输出；PA 的八条线每 1 ms 翻转一次，输出 500 Hz 方波。
; 器件：8255 U1 的 PA 口。
; 观察：运行，看实验箱窗口里 8255 U1 的 PA（workbench-cli 的 board 命令，PA 在 00H 和 FFH
;       之间变化），或用示波器看 PA 的一条线。
;
; Hardware experiment 5: a square wave from the 8255.
; Entry 0580H; loops for ever.
; The 8255 (U1, 8000H) in mode 0 with port A out; every line of port A turns over every 1 ms, a
; 500 Hz square wave. Devices: port A of 8255 U1. To watch: run and look at U1's port A on the
; board (it goes between 00H and FFH), or at one of its lines in the oscilloscope.

        NAME    SQUARE
        PUBLIC  SQUARE_MAIN
        EXTRN   CODE (DELAY_MS)

PPI_A   EQU     8000H
PPI_CTL EQU     8003H

        CSEG    AT 2400H
SQUARE_MAIN:
        MOV     SP,#5FH
        MOV     DPTR,#PPI_CTL
        MOV     A,#80H          ; mode 0, all ports out
        MOVX    @DPTR,A
        MOV     DPTR,#PPI_A
        MOV     A,#0FFH
SQUARE_LOOP:
        MOVX    @DPTR,A
        MOV     R7,#1
        LCALL   DELAY_MS
        CPL     A
        SJMP    SQUARE_LOOP

        END
