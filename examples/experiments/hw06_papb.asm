; 硬件实验六 PA控制PB
; 入口 0770H，不停循环。
; 作用：8255（U1，8000H）方式 0，PA 口输入、PB 口输出：不停读入 PA 上的开关 K0-K7，送到
;       PB 上的八个发光二极管（高电平亮）。
; 器件：8255 U1，开关 K0-K7，PB 口的发光二极管。
; 观察：运行后拨动 K0-K7（workbench-cli：switch 3 0），看 8255 的灯。
;
; Hardware experiment 6: port A drives port B.
; Entry 0770H; loops for ever.
; The 8255 (U1, 8000H) in mode 0 with port A in and port B out: reads the switches K0-K7 on port
; A over and over and shows them on the eight LEDs on port B (lit on 1). Devices: 8255 U1, the
; switches K0-K7, the LEDs on port B. To watch: run, set K0-K7 (workbench-cli: switch 3 0) and
; look at the 8255's LEDs.

        NAME    PAPB
        PUBLIC  PAPB_MAIN

PPI_A   EQU     8000H
PPI_B   EQU     8001H
PPI_CTL EQU     8003H

        CSEG    AT 2500H
PAPB_MAIN:
        MOV     DPTR,#PPI_CTL
        MOV     A,#90H          ; mode 0: PA in, PB and PC out
        MOVX    @DPTR,A
PAPB_LOOP:
        MOV     DPTR,#PPI_A
        MOVX    A,@DPTR
        INC     DPTR            ; PB
        MOVX    @DPTR,A
        SJMP    PAPB_LOOP

        END
