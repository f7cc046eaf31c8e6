; 硬件实验十 D/A转换
; 入口 05E0H，不停循环。
; 作用：DAC0832（B000H，单缓冲）输出锯齿波：送出的数从 00H 起每次加 1，到 FFH 后回到 00H，
;       输出电压从 0 V 升到接近 5 V 再跳回，周而复始（每步 5 个机器周期，周期约 1.3 ms）。
; 器件：DAC0832。
; 观察：运行，看实验箱窗口里 DAC 的电压和曲线（workbench-cli 的 board 命令的 DAC 两行），
;       或用示波器看 DAC 的输出。
;
; Hardware experiment 10: D/A conversion.
; Entry 05E0H; loops for ever.
; The DAC0832 (B000H, single buffered) draws a sawtooth: the code goes up by 1 from 00H to FFH
; and starts again at 00H, so the output climbs from 0 V to nearly 5 V and drops back, round
; and round (5 machine cycles a step, a period of about 1.3 ms). Devices: the DAC0832.
; To watch: run and look at the DAC's voltage and trace on the board, or at its output in the
; oscilloscope.

        NAME    DA
        PUBLIC  DA_MAIN

DAC     EQU     0B000H

        CSEG    AT 2900H
DA_MAIN:
        MOV     DPTR,#DAC
        CLR     A
DA_LOOP:
        MOVX    @DPTR,A
        INC     A
        SJMP    DA_LOOP

        END
