; 硬件实验的公用子程序（程序存储区 3000H 起）
; DELAY_MS：延时 R7 毫秒（12 MHz 时，R7 = 0 为 256 毫秒），用 R5、R6、R7。
; PRINT_INIT：8255（U1，8000H）设为 PA 输出、PC 高半输入（PC7 为打印机 BUSY）、PC 低半输出
;       （PC0 为打印机 /STROBE），/STROBE 置高。
; PRINT_CHAR：等打印机不忙，把 A 送到 PA，用 PC0 发一个 /STROBE 负脉冲。改变 A、DPTR。
;
; Subroutines the hardware experiments share (program memory from 3000H on).
; DELAY_MS: waits R7 milliseconds at 12 MHz (R7 = 0 waits 256); uses R5, R6, R7.
; PRINT_INIT: the 8255 (U1, 8000H) with port A out, port C upper in (PC7 the printer's BUSY)
;       and port C lower out (PC0 its /STROBE); /STROBE high.
; PRINT_CHAR: waits while the printer is busy, puts A on port A and pulses /STROBE low on PC0.
;       Changes A and DPTR.

        NAME    HW_LIB
        PUBLIC  DELAY_MS, PRINT_INIT, PRINT_CHAR

PPI_A   EQU     8000H
PPI_C   EQU     8002H
PPI_CTL EQU     8003H

        CSEG    AT 3000H
DELAY_MS:
        MOV     R6,#2           ; 2 x (1 + 496 + 2) cycles, and the outer DJNZ: 1 ms
DELAY_HALF:
        MOV     R5,#248
        DJNZ    R5,$
        DJNZ    R6,DELAY_HALF
        DJNZ    R7,DELAY_MS
        RET

PRINT_INIT:
        MOV     DPTR,#PPI_CTL
        MOV     A,#88H          ; mode 0: PA out, PC upper in, PB out, PC lower out
        MOVX    @DPTR,A
        MOV     A,#01H          ; PC0 := 1, /STROBE idle
        MOVX    @DPTR,A
        RET

PRINT_CHAR:
        PUSH    ACC
        MOV     DPTR,#PPI_C
PRINT_WAIT:
        MOVX    A,@DPTR
        JB      ACC.7,PRINT_WAIT        ; BUSY
        POP     ACC
        MOV     DPTR,#PPI_A
        MOVX    @DPTR,A
        MOV     DPTR,#PPI_CTL
        MOV     A,#00H          ; PC0 := 0: /STROBE
        MOVX    @DPTR,A
        MOV     A,#01H          ; PC0 := 1
        MOVX    @DPTR,A
        RET

        END
